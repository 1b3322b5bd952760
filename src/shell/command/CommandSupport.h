// What the main window's commands share: the guidance lines by message key, the selection of
// the visible table read at the moment a command runs, the worker thread a long command starts,
// and the frame such a worker runs in (window disabled, progress bar raised, everything given
// back in every case). Static; the selection is read on the GUI thread, the rest on any thread.
#pragma once

#include "shell/JobInfo.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QVariant>

#include <functional>

class QObject;

namespace kelp::shell {

class AbJobTabler;
class AbJobTableModel;
class IfMainWindowMediator;

// The visible table and its selected rows (ascending) with their jobs, as read on the GUI thread.
struct CommandSelection {
    AbJobTableModel *pModel = nullptr;
    int iMethod = 0;
    QList<int> iRow_l;
    QList<JobInfo> oJob_l; // one per row; a row the model no longer had is left out
};

class CommandSupport {
public:
    using Runner = std::function<void(std::function<void()>)>;

    static IfMainWindowMediator *getMediator();
    static AbJobTabler *getTabler();
    // The window as owner of dialogs; null without one.
    static QObject *getOwner();

    // Shows the dialog registered under the class name over the window, when memory is left;
    // a dialog class nobody registered is reported and nothing opens.
    static void showDialog(const char *className);

    // Localised lines of the guidance pane, by message key and format arguments.
    static QString text(const char *key, const QVariantList &args = {});
    static void warning(const char *key, const QVariantList &args = {});
    static void advice(const char *key, const QVariantList &args = {});
    static void info(const char *key, const QVariantList &args = {});

    // Whether the command may go on: memory left (the checker reports a shortage itself) and,
    // where asked, work space on the job drive (the disk controller warns itself).
    static bool isMemoryLeft();
    static bool isWorkSpaceLeft();

    // The selection of the active table; an empty one without tabler or table.
    static CommandSelection readSelection();
    // Runs each selected job in turn when memory and work space are left, a failure of one
    // reported to the central handler before the next; stops early when run answers false.
    static void forEachSelectedJob(const std::function<bool(int method, const JobInfo &row)> &run);

    // Starts work on a thread of its own (tests install a runner that runs it at once).
    static void startWorker(std::function<void()> work);
    static Runner setRunner(Runner runner);
    // Runs change on the context's thread and waits for it; at once when already there.
    static void runOn(QObject *context, const std::function<void()> &change);

    // The frame of a worker: disables the window, runs work, reports any failure to the central
    // handler, then clears the progress bar and enables the window again, in every case.
    static void runInProgressFrame(const std::function<void()> &work);
    // Raises the progress bar to item k of m (k / m * 100, truncated) unless it shows more.
    static void stepProgress(int k, int m);

    // A modal yes/no question over the window, of the info or the warning kind: true for yes.
    static bool askYesNo(bool warningKind, const QString &text);
    // The selected jobs are questioned with the key ({0} = how many) and "do you want to
    // continue"; true for yes.
    static bool askForSelection(const char *questionKey, qsizetype count);
    // Removes the jobs of the method, the last first, in the progress frame; then every hot
    // folder is looked at again, in every case.
    static void removeJobs(int method, const QList<JobInfo> &jobs,
                           const std::function<void(int method, const QString &key)> &remove);
};

} // namespace kelp::shell
