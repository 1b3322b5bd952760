// The default values of every supported printer model, compiled in from one data file per model
// (src/settings/models/<model key>.ini, see cmake/KelpModelTables.cmake): the capability table's
// values ("PropModel"), the set-up table's ("PropSetup") and the set-up values of single inner
// models ("PropSetup inner <code>"). Static and immutable; any thread.
#pragma once

#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QString>
#include <QtCore/QStringList>

namespace kelp::settings {

class ModelDefaultTable {
public:
    static constexpr const char *SECTION_MODEL = "PropModel";
    static constexpr const char *SECTION_SETUP = "PropSetup";
    // Followed by the 2-digit inner code.
    static constexpr const char *SECTION_SETUP_INNER = "PropSetup inner ";

    using Rows = QList<QPair<QString, QString>>;

    // The key/value rows of the model's section in file order; empty for a model or section
    // without a table.
    static Rows getRows(const QString &modelKey, const QString &section);
    // The 6-digit keys of the models with a table, ascending.
    static QStringList getModelKeys();

private:
    ModelDefaultTable() = delete;
};

} // namespace kelp::settings
