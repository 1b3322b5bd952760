// The job-folder chooser the start-up and the change-work-folder mode show: printer management
// installs its chooser here. Until one is installed the chooser answers as a cancelled one
// does, with the current folder. Called on the start-up thread; the chooser shows itself on the
// GUI thread.
#pragma once

#include <QtCore/QString>

namespace kelp::shell {

class IfJobFolderSelector {
public:
    virtual ~IfJobFolderSelector() = default;

    // The folder chosen, or current when the operator cancelled.
    virtual QString getFolder(const QString &current) = 0;

    static IfJobFolderSelector &getInstance();
    // Installs (or, with nullptr, removes) the chooser. The caller keeps ownership and keeps it
    // alive until it is removed again.
    static void setInstance(IfJobFolderSelector *selector);
};

} // namespace kelp::shell
