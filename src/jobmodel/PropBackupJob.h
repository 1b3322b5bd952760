// "BakupJob.properties" inside a job archive: which program version wrote the archive. Made by
// the backup and read by the restore on their worker thread (not locked).
#pragma once

#include "settings/AbTextProperty.h"

#include <QtCore/QString>

#include <memory>

namespace kelp::jobmodel {

class PropBackupJob : public settings::AbTextProperty {
public:
    static constexpr const char *MY_FILE_NAME = "BakupJob.properties";
    static constexpr const char *MY_HEADER = "Backup job attribute";
    static constexpr const char *MY_VERSION = "1.00";
    static constexpr const char *KEY_RESTORABLE_VERSION = "RestorableKelpVersion";
    static constexpr const char *KEY_RESTORABLE_PRODUCT_VERSION = "RestorableProductVersion";

    // Loads the folder's file, or creates it with this program's version when there is none; a
    // file that cannot be loaded leaves this program's version in memory.
    explicit PropBackupJob(const QString &folder);
    ~PropBackupJob() override;

    static QString getFileName() { return QString::fromLatin1(MY_FILE_NAME); }

    std::unique_ptr<settings::AbTextProperty> clone() const override;

protected:
    PropBackupJob(const PropBackupJob &other);

    void _setDefaults() override;
};

} // namespace kelp::jobmodel
