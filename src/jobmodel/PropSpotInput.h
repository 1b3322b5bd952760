// "SpotInput.properties" of a job folder: the spot colour names of the job's input by index.
// Owned by the job's preview reader or writer; used on the thread that made it (not locked).
#pragma once

#include "settings/AbTextProperty.h"

#include <QtCore/QString>

#include <memory>

namespace kelp::jobmodel {

class PropSpotInput : public settings::AbTextProperty {
public:
    static constexpr const char *MY_FILE_NAME = "SpotInput.properties";
    static constexpr const char *MY_HEADER = "Spot input color";
    static constexpr const char *MY_VERSION = "1.00";
    static constexpr const char *KEY_PATTERN = "{0,number,####0000}";

    // Loads the folder's file, or creates it with only its version when there is none. Throws
    // std::runtime_error when an existing file cannot be loaded.
    explicit PropSpotInput(const QString &jobFolder);
    ~PropSpotInput() override;

    static QString getFileName() { return QString::fromLatin1(MY_FILE_NAME); }
    // The key of a spot index: at least four digits ("0001").
    static QString keyOf(int index);

    std::unique_ptr<settings::AbTextProperty> clone() const override;

    // In memory only; the owner saves the file.
    void setSpot(int index, const QString &name);
    // The name, or a null text when the index has none.
    QString getSpot(int index) const;
    // Entries of the table, "_VERSION" included: one more than the names stored.
    int getSpotCount() const;

protected:
    PropSpotInput(const PropSpotInput &other);
};

} // namespace kelp::jobmodel
