// Starts a job restore for the operator: the restore command and files dropped on the job list
// both come here. Shows the restore file selector (preselecting the given archives) and runs
// the restore on a worker thread of its own. GUI thread.
#pragma once

#include <QtCore/QStringList>

class QWidget;

namespace kelp::shell {

class JobRestoreStarter {
public:
    static void start(QWidget *parent, const QStringList &preselected);

private:
    JobRestoreStarter() = delete;
};

} // namespace kelp::shell
