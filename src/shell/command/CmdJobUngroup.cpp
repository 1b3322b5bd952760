/*
 * Splits grouped jobs out of their layouts on a worker thread. exec() only checks memory and
 * starts the worker; _processUngroup() holds the lock, so runs follow one another. _ungroup() then
 * gathers the grouped jobs and all members of their groups, splits off the selected ones, and last
 * updates the RIP data of the members that stayed. A failure while splitting ends the run, with
 * the jobs before it already split.
 */
#include "shell/command/CmdJobUngroup.h"

#include "shell/AbJobTabler.h"
#include "shell/JobInfo.h"
#include "shell/command/CommandSupport.h"

#include "jobstore/AbEditableDirControler.h"
#include "jobstore/JobDir.h"
#include "jobstore/LayoutDir.h"

#include "jobmodel/PositionJob.h"
#include "jobmodel/XmlLayout.h"
#include "jobmodel/XmlRip.h"

#include "foundation/lang/ExceptionUtil.h"
#include "foundation/values/PtDouble.h"

namespace kelp::shell {

void CmdJobUngroup::exec(const std::optional<gui::ComponentEvent> &)
{
    if (!CommandSupport::isMemoryLeft())
        return;
    CommandSupport::startWorker([this] { _processUngroup(); });
}

void CmdJobUngroup::_processUngroup()
{
    std::scoped_lock lock(i_oLock);
    CommandSupport::runInProgressFrame([this] { _ungroup(); });
}

void CmdJobUngroup::_ungroup()
{
    CommandSelection selection;
    AbJobTabler *tabler = CommandSupport::getTabler();
    // The lambda fills a local variable by reference and the next statement reads it, so runOn()
    // has to finish the call before it returns.
    CommandSupport::runOn(tabler, [&selection] { selection = CommandSupport::readSelection(); });
    auto *dirs = dynamic_cast<jobstore::AbEditableDirControler *>(
        jobstore::AbDirControler::forMethod(selection.iMethod));
    if (!dirs)
        foundation::ExceptionUtil::abnormalReturn(QStringLiteral("no editable job folders"));

    // The selected grouped jobs (with their rows), and every job of their groups.
    QStringList grouped;
    // Kept in step with the list of keys: both are appended after the same test, so one index
    // finds a job and its row.
    QList<int> groupedRows;
    QStringList members;
    for (qsizetype i = 0; i < selection.oJob_l.size(); ++i) {
        const QString key = selection.oJob_l.at(i).getSubDir();
        const auto job = dirs->getJobDir(key);
        const auto layout = job ? dirs->getLayoutDir(job->getLayoutDir()) : nullptr;
        const jobmodel::XmlLayout *document = layout ? layout->getLayoutParam() : nullptr;
        if (!document || document->queryJobCounts() <= 1)
            continue;
        grouped << key;
        groupedRows << selection.iRow_l.value(i);
        // Several selected jobs may share a group, so each member is added only if it is not yet
        // listed.
        for (const auto &position : document->queryJobIterator())
            if (!members.contains(position->getSubDir()))
                members << position->getSubDir();
    }

    const int count = static_cast<int>(grouped.size());
    for (int i = 0; i < count; ++i) {
        CommandSupport::stepProgress(i + 1, count);
        const QString &key = grouped.at(i);
        // Job and layout are looked up again on each turn, because an earlier turn may have taken
        // jobs out of the same group.
        const auto job = dirs->getJobDir(key);
        const QString layoutName = job ? job->getLayoutDir() : QString();
        const auto layout = dirs->getLayoutDir(layoutName);
        jobmodel::XmlLayout *document = layout ? layout->getLayoutParam() : nullptr;
        if (!document)
            foundation::ExceptionUtil::abnormalReturn(key);
        // With a whole group of 3 selected, the turns see counts 3, 2 and 1: the first two split,
        // the third takes the other branch. With only two of them selected, both split and the
        // third job is left over.
        if (document->queryJobCounts() != 1) {
            if (!dirs->independenceJob(key, true))
                foundation::ExceptionUtil::abnormalReturn(key);
            // What remains in this list are the jobs that were not split off, the last one of a
            // fully selected group included.
            members.removeAll(key);
            if (tabler) {
                const int row = groupedRows.at(i);
                CommandSupport::runOn(tabler, [tabler, row] { tabler->updateListGroupByRow(row); });
            }
        } else {
            // The others were split off before it: it stays, alone, where the group was.
            if (const auto position = document->getPosition(0)) {
                position->setOffset(foundation::PtDouble(0, 0));
                position->setZOrder(1);
            }
            // A failed save ends the run here, before the layout folder is disposed of.
            if (!layout->saveLayoutParam())
                foundation::ExceptionUtil::abnormalReturn(layoutName);
            dirs->disposeLayoutDir(layoutName);
        }
    }
    // What is left of the groups prints anew. A job whose RIP document cannot be written (the
    // save has told the operator) does not keep the others from it; the command then fails.
    QStringList unsaved;
    for (const QString &key : members) {
        const auto job = dirs->getJobDir(key);
        // Without a folder or RIP data there is nothing to update for this member.
        if (!job || !job->isExistRipInfo())
            continue;
        if (jobmodel::XmlRip *rip = job->getRipInfo()) {
            rip->setTimeCmdPrn(0);
            if (!job->saveRipInfo())
                unsaved << key;
        }
    }
    // All jobs that failed to save are reported together, their keys joined by commas.
    if (!unsaved.isEmpty())
        foundation::ExceptionUtil::abnormalReturn(unsaved.join(QLatin1Char(',')));
}

} // namespace kelp::shell
