// The job-folder chooser until printer management brings its own: the toolkit's folder dialog,
// shown on the GUI thread while the asking thread waits. Lives on the GUI thread.
#pragma once

#include "shell/IfJobFolderSelector.h"

#include <QtCore/QObject>

namespace kelp::shell {

class JobFolderDialog : public QObject, public IfJobFolderSelector {
    Q_OBJECT

public:
    JobFolderDialog();
    ~JobFolderDialog() override;

    QString getFolder(const QString &current) override;
};

} // namespace kelp::shell
