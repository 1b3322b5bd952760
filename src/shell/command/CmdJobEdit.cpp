/*
 * Opens the selected jobs in the job editor, or adds them to the one already open. exec chooses
 * between _execNewEditor and _execAppendJob; both hold the lock, limit the number of jobs, read
 * each row's job and layout and ask when print settings differ. The editor is called only after
 * all rows have passed, so a missing file or a no leaves it untouched. The lock is given up during
 * questions through _askReleased.
 */
#include "shell/command/CmdJobEdit.h"

#include "shell/JobInfo.h"
#include "shell/command/CommandSupport.h"
#include "shell/command/IfJobEditorOpener.h"
#include "shell/enabler/EnblrSimultaneouslyEdit.h"

#include "jobstore/AbEditableDirControler.h"
#include "jobstore/JobDir.h"
#include "jobstore/LayoutDir.h"

#include "jobmodel/IfJobEditorState.h"
#include "jobmodel/PositionJob.h"
#include "jobmodel/XmlLayout.h"
#include "jobmodel/XmlPrint.h"

#include "foundation/logging/AppLogger.h"
#include "foundation/lang/ExceptionUtil.h"
#include "foundation/logging/LogLevel.h"
#include "foundation/logging/Logger.h"
#include "foundation/logging/MsgIssue.h"
#include "foundation/logging/SimpleExceptionHandler.h"

namespace kelp::shell {

namespace {

using foundation::MsgIssue;

// Shared ownership keeps a job and its layout loaded while the remaining rows are read and
// questions are open.
struct CmdEditTarget {
    std::shared_ptr<jobstore::JobDir> pJob;
    std::shared_ptr<jobstore::LayoutDir> pLayout;
};

// The job of the row and its layout; false after the missing-file messages.
bool readCmdEditTarget(jobstore::AbEditableDirControler &dirs, const JobInfo &row,
                       CmdEditTarget &target)
{
    // A missing job or layout is an abnormal return, a missing input file only gives messages and
    // false; after true, pLayout and its print parameters are set.
    target.pJob = dirs.getJobDir(row.getSubDir());
    if (!target.pJob)
        foundation::ExceptionUtil::abnormalReturn(row.getSubDir());
    target.pLayout = dirs.getLayoutDir(target.pJob->getLayoutDir());
    if (!target.pLayout || !target.pLayout->getPrintParam())
        foundation::ExceptionUtil::abnormalReturn(target.pJob->getLayoutDir());
    if (target.pJob->isExistInputFile())
        return true;
    CommandSupport::warning("EJ1_JOB424_NO_FILE", {target.pJob->getInputFilePath()});
    CommandSupport::advice("AJ0_JOB425_RESTORE_FILE");
    return false;
}

// Adds the layout's jobs that the list does not hold yet: [A] and a layout with A and B give [A,
// B]. A layout without a document adds nothing.
void addCmdEditLayoutJobs(jobstore::LayoutDir &layout, QStringList &jobs)
{
    const jobmodel::XmlLayout *document = layout.getLayoutParam();
    if (!document)
        return;
    for (const auto &position : document->queryJobIterator())
        if (!jobs.contains(position->getSubDir()))
            jobs << position->getSubDir();
}

void logCmdEditOpen(const char *what, const QStringList &names)
{
    QString list;
    // Each name is followed by a space, so a.tif and b.tif are logged as [a.tif b.tif ].
    for (const QString &name : names)
        list += name + QLatin1Char(' ');
    if (foundation::Logger *logger = foundation::AppLogger::getLogger())
        logger->log(foundation::LogLevel::INFO,
                    QString::fromLatin1(what) + QStringLiteral(" [") + list + QLatin1Char(']'));
}

jobstore::AbEditableDirControler &cmdEditDirs(int method)
{
    // The cast of a null controller is null too, so one test covers both cases.
    auto *dirs = dynamic_cast<jobstore::AbEditableDirControler *>(
        jobstore::AbDirControler::forMethod(method));
    if (!dirs)
        foundation::ExceptionUtil::abnormalReturn(QStringLiteral("no editable job folders"));
    return *dirs;
}

} // namespace

void CmdJobEdit::exec(const std::optional<gui::ComponentEvent> &)
{
    // The steps below report failure by throwing; both paths are caught here and end in the same
    // handler.
    try {
        if (jobmodel::IfJobEditorState::getInstance().isJobEditorAlive())
            _execAppendJob();
        else
            _execNewEditor();
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
    }
}

// To be called with i_oLock held, as both callers do.
bool CmdJobEdit::_askReleased(const QString &question)
{
    // No lock is held while the operator answers.
    foundation::RecursiveLock::Released released(i_oLock);
    return CommandSupport::askYesNo(true, question);
}

void CmdJobEdit::_execNewEditor()
{
    std::scoped_lock lock(i_oLock);
    if (!CommandSupport::isMemoryLeft())
        return;
    const CommandSelection selection = CommandSupport::readSelection();
    if (selection.oJob_l.isEmpty())
        return;
    if (selection.oJob_l.size() > MAX_JOBS) {
        CommandSupport::advice("AJ1_JOB213_EDIT_GRP_MAX_OVER", {MAX_JOBS});
        return;
    }
    if (!EnblrSimultaneouslyEdit::getInstance().isEnabled(true))
        return;
    jobstore::AbEditableDirControler &dirs = cmdEditDirs(selection.iMethod);
    // All rows are read before any question, so a missing file in the last one still opens
    // nothing.
    QList<CmdEditTarget> targets;
    QStringList names;
    for (const JobInfo &row : selection.oJob_l) {
        CmdEditTarget target;
        if (!readCmdEditTarget(dirs, row, target))
            return;
        names << target.pJob->getInputFileName();
        targets << target;
    }
    const CmdEditTarget &first = targets.first();
    const QString layoutName = first.pJob->getLayoutDir();
    const int printerNo = first.pJob->getPrinterNo();
    IfJobEditorOpener &editor = IfJobEditorOpener::getInstance();
    // Only an editor that opened is logged (a failure has been reported).
    if (targets.size() == 1) {
        if (editor.createJobEditor(selection.iMethod, printerNo, layoutName, {}))
            logCmdEditOpen("Open Job Editor", names);
        return;
    }
    QStringList jobs;
    // With A and B in L1 and C in L2 beside D, B is skipped and jobs becomes [C, D]; the editor
    // opens on L1, whose own jobs are not listed.
    for (qsizetype i = 1; i < targets.size(); ++i) {
        const CmdEditTarget &other = targets.at(i);
        if (other.pJob->getLayoutDir() == layoutName)
            continue;
        // Each other layout is compared with the first row's, and a no gives up the whole command.
        if (!other.pLayout->getPrintParam()->equals(first.pLayout->getPrintParam()) &&
            !_askReleased(
                MsgIssue::concat(CommandSupport::text("IJ0_JOB208_EDIT_DIF_PRINT"),
                                 CommandSupport::text("IJ1_JOB209_EDIT_CHG_PRINT", {names.first()}),
                                 CommandSupport::text("CJ0_MSC003_OK"))))
            return;
        addCmdEditLayoutJobs(*other.pLayout, jobs);
    }
    if (editor.createJobEditor(selection.iMethod, printerNo, layoutName, jobs))
        logCmdEditOpen("Open Job Editor", names);
}

void CmdJobEdit::_execAppendJob()
{
    std::scoped_lock lock(i_oLock);
    if (!CommandSupport::isMemoryLeft())
        return;
    const CommandSelection selection = CommandSupport::readSelection();
    if (selection.oJob_l.isEmpty())
        return;
    const jobmodel::IfJobEditorState &state = jobmodel::IfJobEditorState::getInstance();
    // What the editor already holds counts too: with MAX_JOBS - 2 open, two more fit and three are
    // refused.
    if (state.getEditingAllEditParams().size() + selection.oJob_l.size() > MAX_JOBS) {
        CommandSupport::advice("AJ0_JOB212_EDIT_GRP_MAX_OVER");
        return;
    }
    if (!EnblrSimultaneouslyEdit::getInstance().isEnabled(true))
        return;
    const jobmodel::XmlPrint *editing = state.getEditingPrintParam();
    jobstore::AbEditableDirControler &dirs = cmdEditDirs(selection.iMethod);
    QStringList jobs;
    QStringList names;
    for (const JobInfo &row : selection.oJob_l) {
        CmdEditTarget target;
        if (!readCmdEditTarget(dirs, row, target))
            return;
        // Here the yardstick is the print setting of the open editor, not that of the first row.
        if (!target.pLayout->getPrintParam()->equals(editing) &&
            !_askReleased(MsgIssue::concat(CommandSupport::text("IJ0_JOB210_EDIT_DIF_PRINT"),
                                           CommandSupport::text("IJ0_JOB211_EDIT_CHG_PRINT"),
                                           CommandSupport::text("CJ0_MSC003_OK"))))
            return;
        // Whole layouts are added, so selecting one job of a group brings the others along.
        addCmdEditLayoutJobs(*target.pLayout, jobs);
        names << target.pJob->getInputFileName();
    }
    // One call hands over all jobs, and the log line follows only if the editor took them.
    if (IfJobEditorOpener::getInstance().addJobDir(jobs))
        logCmdEditOpen("Add jobs to Job Editor", names);
}

} // namespace kelp::shell
