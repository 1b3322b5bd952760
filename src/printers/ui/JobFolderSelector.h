// The job-folder chooser of the start-up and of the change-work-folder mode: a folder-only
// chooser titled "choose the job folder" with an explanation beside its list, opening on the
// current job folder or, with none, on the installation's "Jobs" folder. It only asks; the
// caller stores the answer. Asked from the start-up thread, it shows itself on the GUI thread
// (blocking queued call); Cancel gives the current folder back unchanged.
#pragma once

#include "shell/IfJobFolderSelector.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>

class QWidget;

namespace kelp::printers {

class JobFolderSelector : public QObject, public shell::IfJobFolderSelector {
    Q_OBJECT
public:
    // parent: the window the chooser stands over (may be null).
    explicit JobFolderSelector(QWidget *parent = nullptr);
    ~JobFolderSelector() override;

    // The chosen folder, or current when the operator cancelled. Any thread.
    QString getFolder(const QString &current) override;

private:
    QString _ask(const QString &current);

    QPointer<QWidget> i_cmpParent;
};

} // namespace kelp::printers
