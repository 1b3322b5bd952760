// The open dialog of the job restore: the operator picks one or more job archives ("luaj2",
// "luarj") and chooses, in the side panel, whether their RIP data is restored. The dialog opens
// in the folder of the last restore (application value "RestoreDir") and stores the folder of
// the first chosen archive there. GUI thread only; owned by its caller for one use.
#pragma once

#include <QtCore/QStringList>

#include <memory>

class QFileDialog;
class QWidget;

namespace kelp::jobstore {

class RestoreAccessory;

class RestoreFileSelector {
public:
    static constexpr const char *KEY_APP_RESTORE_DIR = "RestoreDir";

    explicit RestoreFileSelector(QWidget *parent);
    ~RestoreFileSelector();
    RestoreFileSelector(const RestoreFileSelector &) = delete;
    RestoreFileSelector &operator=(const RestoreFileSelector &) = delete;

    // Preselects files (archives dropped on the job list): the dialog opens in the folder of
    // the first with their names filled in.
    void setSelectedFiles(const QStringList &files);
    // Runs the dialog modally; afterwards getPaths holds the chosen archives, none after a
    // cancel, a close, a failure or without a window system.
    void show();
    QStringList getPaths() const { return i_sPath_a; }
    bool isRestoreRipData() const;

    // The dialog and its panel, for tests; null without a window system.
    QFileDialog *getFileDialog() const { return i_chsFile.get(); }
    RestoreAccessory *getAccessory() const { return i_cmpAcce; }

private:
    QWidget *i_cmpParent;
    std::unique_ptr<QFileDialog> i_chsFile;
    RestoreAccessory *i_cmpAcce = nullptr;
    QStringList i_sPath_a;
};

} // namespace kelp::jobstore
