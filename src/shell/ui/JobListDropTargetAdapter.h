// The drop handler of the job list panel and its table: input files open the add-files dialog
// with the files preselected and are spooled on a worker thread; job archives start the job
// restore; a mixed drop does nothing. Installed as an event filter on the widget that takes the
// drops. GUI thread; owned by that widget.
#pragma once

#include <QtCore/QObject>
#include <QtCore/QStringList>

class QWidget;

namespace kelp::shell {

class AbMainWindow;

class JobListDropTargetAdapter final : public QObject {
    Q_OBJECT

public:
    static constexpr int MIX = 0;
    static constexpr int SPOOL = 1;
    static constexpr int BACKUPJOB = 2;

    // target: the widget that takes drops (the panel, or the table's viewport).
    JobListDropTargetAdapter(AbMainWindow *mainWindow, QWidget *target);

    // What a drop of these local paths is: input files only, archives only, or anything else.
    static int queryDropKind(const QStringList &paths);
    // The extension of a file name: the text after its last "." in lower case; empty without
    // one.
    static QString queryExtension(const QString &fileName);

    // Handles a drop of these local paths as the operator's drop does.
    void drop(const QStringList &paths);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void _processFileOpen(const QStringList &paths);
    void _processJobRestore(const QStringList &paths);

    AbMainWindow *i_mdtrRoot;
};

} // namespace kelp::shell
