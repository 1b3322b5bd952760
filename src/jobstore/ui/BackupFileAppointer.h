// The save dialog of the job backup: the operator names the job archive ("luaj2") and chooses,
// in the side panel, whether RIP data goes in and whether the jobs are deleted afterwards. The
// dialog opens in the folder of the last backup (application value "BackupDir") and stores the
// chosen folder there. GUI thread only; owned by the backup command for one use.
#pragma once

#include <QtCore/QString>

#include <memory>
#include <optional>

class QFileDialog;
class QWidget;

namespace kelp::jobstore {

class BackupAccessory;

class BackupFileAppointer {
public:
    static constexpr const char *KEY_APP_BACKUP_DIR = "BackupDir";

    explicit BackupFileAppointer(QWidget *parent);
    ~BackupFileAppointer();
    BackupFileAppointer(const BackupFileAppointer &) = delete;
    BackupFileAppointer &operator=(const BackupFileAppointer &) = delete;

    // Runs the dialog modally. Afterwards the chosen name and path (both ending ".luaj2"), or
    // none after a cancel, a close, a failure or without a window system.
    void show();
    std::optional<QString> getFile() const { return i_sFile; }
    std::optional<QString> getPath() const { return i_sPath; }
    bool isIncludeRipData() const;
    bool isDeleteAfterBackup() const;

    // The dialog and its panel, for tests; null without a window system.
    QFileDialog *getFileDialog() const { return i_chsFile.get(); }
    BackupAccessory *getAccessory() const { return i_cmpAcce; }

private:
    QWidget *i_cmpParent;
    std::unique_ptr<QFileDialog> i_chsFile;
    BackupAccessory *i_cmpAcce = nullptr;
    std::optional<QString> i_sFile;
    std::optional<QString> i_sPath;
};

} // namespace kelp::jobstore
