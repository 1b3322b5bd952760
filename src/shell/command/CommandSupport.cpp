/*
 * Connects the commands to the main window, its job table and the worker threads. The window is
 * reached through the mediator, looked up anew by each helper, and where there is none the
 * guidance and progress helpers do nothing. A command typically reads the selection first, then
 * hands its long work to startWorker, and that work uses runInProgressFrame and stepProgress to
 * lock the window and move the bar. The only state kept here is the replaceable runner, guarded by
 * its own lock.
 */
#include "shell/command/CommandSupport.h"

#include "shell/AbJobTabler.h"
#include "shell/AbJobTableModel.h"
#include "shell/IfMainWindowMediator.h"
#include "shell/enabler/EnblrNoOutOfMemory.h"

#include "foundation/AbHotControler.h"
#include "foundation/ClassUtil.h"
#include "foundation/monitors/DiskStatControler.h"
#include "foundation/logging/MsgIssue.h"
#include "foundation/logging/MsgLocalizer.h"
#include "foundation/logging/SimpleExceptionHandler.h"
#include "foundation/logging/ThreadOwner.h"

#include <QtCore/QMetaObject>
#include <QtCore/QObject>
#include <QtCore/QThread>
#include <QtWidgets/QWidget>

#include <exception>
#include <mutex>
#include <stdexcept>

namespace kelp::shell {

namespace {

// Guards c_oCommandRunner, which setRunner may replace while another thread is in startWorker.
std::mutex c_oCommandRunnerLock;
CommandSupport::Runner c_oCommandRunner;

QString commandText(const char *key, const QVariantList &args)
{
    return foundation::MsgLocalizer::getFormatString(QString::fromLatin1(key), args);
}

} // namespace

IfMainWindowMediator *CommandSupport::getMediator()
{
    return IfMainWindowMediator::getInstance();
}

AbJobTabler *CommandSupport::getTabler()
{
    IfMainWindowMediator *mediator = getMediator();
    return mediator ? mediator->getTabler() : nullptr;
}

QObject *CommandSupport::getOwner()
{
    IfMainWindowMediator *mediator = getMediator();
    return mediator ? mediator->getWindowWidget() : nullptr;
}

void CommandSupport::showDialog(const char *className)
{
    if (isMemoryLeft())
        foundation::ClassUtil::showDialogInstance(QString::fromLatin1(className), getOwner());
}

QString CommandSupport::text(const char *key, const QVariantList &args)
{
    return commandText(key, args);
}

// Without a mediator the line is dropped and its text is not even formatted; advice and info do
// the same.
void CommandSupport::warning(const char *key, const QVariantList &args)
{
    if (IfMainWindowMediator *mediator = getMediator())
        mediator->showWarning(commandText(key, args));
}

void CommandSupport::advice(const char *key, const QVariantList &args)
{
    if (IfMainWindowMediator *mediator = getMediator())
        mediator->showAdvice(commandText(key, args));
}

void CommandSupport::info(const char *key, const QVariantList &args)
{
    if (IfMainWindowMediator *mediator = getMediator())
        mediator->showInfo(commandText(key, args));
}

bool CommandSupport::isMemoryLeft()
{
    return EnblrNoOutOfMemory::getInstance().isEnabled(true);
}

bool CommandSupport::isWorkSpaceLeft()
{
    return foundation::DiskStatControler::getInstance().checkWorkSpace();
}

CommandSelection CommandSupport::readSelection()
{
    CommandSelection selection;
    IfMainWindowMediator *mediator = getMediator();
    AbJobTabler *tabler = mediator ? mediator->getTabler() : nullptr;
    if (!tabler)
        return selection;
    selection.iMethod = mediator->getMethod();
    selection.pModel = tabler->getActiveTableModel();
    if (!selection.pModel)
        return selection;
    // The two lists can differ in length, so an index into one must not be used in the other. With
    // rows 2, 5 and 7 selected and row 5 gone from the model, oJob_l holds two jobs and its second
    // belongs to row 7.
    selection.iRow_l = tabler->getSelectedRows();
    for (int row : selection.iRow_l)
        if (std::optional<JobInfo> job = selection.pModel->getJob(row))
            selection.oJob_l << *job;
    return selection;
}

void CommandSupport::forEachSelectedJob(
    const std::function<bool(int method, const JobInfo &row)> &run)
{
    // Memory is tested first; when it is short, the work space is not checked at all.
    if (!isMemoryLeft() || !isWorkSpaceLeft())
        return;
    // The selection is read once, before the first job runs, so changes that run makes to the
    // table do not alter which jobs follow.
    const CommandSelection selection = readSelection();
    for (const JobInfo &row : selection.oJob_l) {
        // The try stands inside the loop so that an exception costs one job only. A false answer
        // from run is different: it ends the whole loop.
        try {
            if (!run(selection.iMethod, row))
                return;
        } catch (...) {
            foundation::SimpleExceptionHandler::handleCurrent();
        }
    }
}

void CommandSupport::startWorker(std::function<void()> work)
{
    Runner runner;
    {
        std::scoped_lock lock(c_oCommandRunnerLock);
        // The runner is copied under the lock and called after the lock is released. Called while
        // locked, a runner that itself used startWorker or setRunner would block on this
        // non-recursive mutex.
        runner = c_oCommandRunner;
    }
    if (runner) {
        runner(std::move(work));
        return;
    }
    // The commands live as long as the main window's action set; the owner of the program's
    // threads joins the worker at shut-down, before the application object goes. It hands an
    // exception that leaves the work to the central handler.
    if (!foundation::ThreadOwner::getInstance().start(
            [work = std::move(work)](std::stop_token) { work(); }))
        foundation::SimpleExceptionHandler::getInstance().handleException(std::make_exception_ptr(
            std::runtime_error("no thread for a background command")));
}

CommandSupport::Runner CommandSupport::setRunner(Runner runner)
{
    std::scoped_lock lock(c_oCommandRunnerLock);
    // After the swap the parameter holds the former runner, which goes back to the caller so that
    // it can be put back later. Installing an empty runner returns startWorker to real threads.
    std::swap(runner, c_oCommandRunner);
    return runner;
}

void CommandSupport::runOn(QObject *context, const std::function<void()> &change)
{
    // The thread test is required: a blocking queued call to the caller's own thread would wait
    // for itself forever. With a null context the change runs on the calling thread.
    if (!context || QThread::currentThread() == context->thread()) {
        change();
        return;
    }
    // The GUI thread never waits for a command's worker, so waiting here cannot deadlock.
    QMetaObject::invokeMethod(context, change, Qt::BlockingQueuedConnection);
}

void CommandSupport::runInProgressFrame(const std::function<void()> &work)
{
    IfMainWindowMediator *mediator = getMediator();
    if (mediator)
        mediator->setWindowEnabled(false);
    try {
        work();
    } catch (...) {
        // The exception stops here, so the window is always given back below, but the caller
        // cannot tell from the return that the work failed.
        foundation::SimpleExceptionHandler::handleCurrent();
    }
    if (mediator) {
        mediator->clearProgress();
        mediator->setWindowEnabled(true);
    }
}

void CommandSupport::stepProgress(int k, int m)
{
    IfMainWindowMediator *mediator = getMediator();
    if (!mediator || m <= 0)
        return;
    // The division is done in double, as 1 / 3 in integers would give 0. Item 1 of 3 shows 33,
    // item 2 shows 66 and item 3 shows 100.
    const int percent = static_cast<int>(static_cast<double>(k) / m * 100.0);
    // The bar only moves forward, so a second pass within one frame stays unseen until it gets
    // beyond the first; clearProgress at the end of the frame lets the next one start low.
    if (mediator->getProgress() < percent)
        mediator->setProgress(percent);
}

bool CommandSupport::askYesNo(bool warningKind, const QString &text)
{
    QObject *owner = getOwner();
    const int answer = warningKind ? foundation::MsgIssue::warningYesNo(owner, text)
                                   : foundation::MsgIssue::infoYesNo(owner, text);
    // Only an explicit yes counts; whatever else the dialog returns is taken as no.
    return answer == foundation::MsgIssue::YES_OPTION;
}

bool CommandSupport::askForSelection(const char *questionKey, qsizetype count)
{
    return askYesNo(false,
                    foundation::MsgIssue::concat(commandText(questionKey, {qlonglong(count)}),
                                                 commandText("CJ0_MSC003_OK", {})));
}

void CommandSupport::removeJobs(int method, const QList<JobInfo> &jobs,
                                const std::function<void(int, const QString &)> &remove)
{
    runInProgressFrame([&] {
        const int count = static_cast<int>(jobs.size());
        for (int i = 0; i < count; ++i) {
            // The step is taken before the removal, so the bar already reads 100 while the last
            // job is being removed.
            stepProgress(i + 1, count);
            // Walks the list backwards: with 3 jobs, i = 0 takes index 2 and i = 2 takes index 0.
            // An exception from remove ends the loop, and the jobs not yet reached stay.
            remove(method, jobs.at(count - 1 - i).getSubDir());
        }
    });
    // Jobs may have left room for files a hot folder holds back.
    if (foundation::AbHotControler *hot = foundation::ClassUtil::getHotControlerInstance())
        hot->inspectAllFolder();
}

} // namespace kelp::shell
