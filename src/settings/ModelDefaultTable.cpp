#include "settings/ModelDefaultTable.h"

#include <QtCore/QHash>

#include <map>

namespace kelp::settings {

namespace {

struct ModelDefaultRow {
    const char *model;
    const char *section;
    const char *key;
    const char *value;
};

// Ends with an empty row, so the table compiles with no model file too.
const ModelDefaultRow c_aModelDefaultRow[] = {
#include "ModelDefaultRows.inc"
    {nullptr, nullptr, nullptr, nullptr},
};

// Model key, then section name, to the rows in file order.
using ModelDefaultIndex = std::map<QString, QHash<QString, ModelDefaultTable::Rows>>;

const ModelDefaultIndex &modelDefaultIndex()
{
    static const ModelDefaultIndex c_oIndex = [] {
        ModelDefaultIndex index;
        for (const ModelDefaultRow &row : c_aModelDefaultRow) {
            if (row.model == nullptr)
                break;
            index[QString::fromUtf8(row.model)][QString::fromUtf8(row.section)].append(
                {QString::fromUtf8(row.key), QString::fromUtf8(row.value)});
        }
        return index;
    }();
    return c_oIndex;
}

} // namespace

ModelDefaultTable::Rows ModelDefaultTable::getRows(const QString &modelKey, const QString &section)
{
    const ModelDefaultIndex &index = modelDefaultIndex();
    const auto found = index.find(modelKey);
    return found == index.end() ? Rows() : found->second.value(section);
}

QStringList ModelDefaultTable::getModelKeys()
{
    QStringList keys;
    for (const auto &entry : modelDefaultIndex())
        keys.append(entry.first);
    return keys;
}

} // namespace kelp::settings
