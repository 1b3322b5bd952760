/*
 * Merges the selected jobs into a single layout. exec starts a worker, _processComposite takes the
 * lock and the progress frame, and _composite does the work in three passes: collect the job keys
 * and pick the target layout, load each job's folder, then refill the target's job list and save
 * it. Moved jobs first get their special colour settings adapted by _checkSpecialColorsetParam. A
 * missing part or a failed step leaves through abnormalReturn.
 */
#include "shell/command/CmdJobComposite.h"

#include "shell/AbJobTabler.h"
#include "shell/JobInfo.h"
#include "shell/command/CommandSupport.h"

#include "jobstore/AbEditableDirControler.h"
#include "jobstore/JobDir.h"
#include "jobstore/LayoutDir.h"

#include "jobmodel/PositionJob.h"
#include "jobmodel/XmlEdit.h"
#include "jobmodel/XmlLayout.h"
#include "jobmodel/XmlPrint.h"

#include "settings/InkItem.h"

#include "foundation/lang/ExceptionUtil.h"
#include "foundation/logging/InkLiteral.h"
#include "foundation/values/PtDouble.h"

#include <QtCore/QHash>

namespace kelp::shell {

namespace {

// A part the command needs; an abnormal return (nothing changed yet) when it is missing.
template <class T> T *requireComposite(T *part, const QString &what)
{
    if (!part)
        foundation::ExceptionUtil::abnormalReturn(what);
    return part;
}

} // namespace

void CmdJobComposite::exec(const std::optional<gui::ComponentEvent> &)
{
    if (!CommandSupport::isMemoryLeft())
        return;
    CommandSupport::startWorker([this] { _processComposite(); });
}

void CmdJobComposite::_processComposite()
{
    std::scoped_lock lock(i_oLock);
    CommandSupport::runInProgressFrame([this] { _composite(); });
}

void CmdJobComposite::_composite()
{
    CommandSelection selection;
    AbJobTabler *tabler = CommandSupport::getTabler();
    // The selection is filled through a reference and used on the next line, so runOn must have
    // finished the read before it returns.
    CommandSupport::runOn(tabler, [&selection] { selection = CommandSupport::readSelection(); });
    if (selection.oJob_l.isEmpty())
        return;
    if (selection.oJob_l.size() > MAX_JOBS) {
        CommandSupport::advice("AJ1_JOB235_COMPOSITION_MAX_OVER", {MAX_JOBS});
        foundation::ExceptionUtil::abnormalReturn();
    }
    // A method without a controller and one whose controller is not editable both give null here.
    auto *dirs = requireComposite(dynamic_cast<jobstore::AbEditableDirControler *>(
                                      jobstore::AbDirControler::forMethod(selection.iMethod)),
                                  QStringLiteral("no editable job folders"));

    // The jobs to put together, in row order; a group comes in whole, in its own order, and
    // its layout is the target.
    QStringList jobs;
    QString firstLayout;
    QString groupLayout;
    QString lastLayout;
    // Selecting A (alone in L1) and B (in L2, which holds B and C) gives the jobs A, B, C, with
    // firstLayout L1 and groupLayout L2; selecting C as well adds nothing.
    for (const JobInfo &row : selection.oJob_l) {
        const auto job = requireComposite(dirs->getJobDir(row.getSubDir()).get(), row.getSubDir());
        const QString layoutName = job->getLayoutDir();
        const auto layout = dirs->getLayoutDir(layoutName);
        const jobmodel::XmlLayout *document =
            requireComposite(layout ? layout->getLayoutParam() : nullptr, layoutName);
        if (firstLayout.isNull())
            firstLayout = layoutName;
        lastLayout = layoutName;
        if (document->queryJobCounts() > 1) {
            for (const auto &position : document->queryJobIterator())
                if (!jobs.contains(position->getSubDir()))
                    jobs << position->getSubDir();
            if (groupLayout.isNull())
                groupLayout = layoutName;
        } else if (!jobs.contains(row.getSubDir())) {
            jobs << row.getSubDir();
        }
    }
    // The first group met wins; without one the first row's layout is used. In the example above
    // L2 is the target.
    const QString targetName = groupLayout.isNull() ? firstLayout : groupLayout;
    const std::shared_ptr<jobstore::LayoutDir> target = dirs->getLayoutDir(targetName);
    jobmodel::XmlLayout *targetLayout =
        requireComposite(target ? target->getLayoutParam() : nullptr, targetName);
    const jobmodel::XmlPrint *targetPrint = requireComposite(target->getPrintParam(), targetName);

    // Everything is read before the first change: a job that cannot be had refuses the whole.
    QHash<QString, std::shared_ptr<jobstore::JobDir>> folders;
    for (const QString &key : jobs) {
        std::shared_ptr<jobstore::JobDir> job = dirs->getJobDir(key);
        requireComposite(job.get(), key);
        // Only a job coming from another layout has its edit parameters rewritten below, so only
        // there are they required.
        if (job->getLayoutDir() != targetName)
            requireComposite(job->getEditParam(), key);
        folders.insert(key, job);
    }

    // The list is rebuilt from empty, so jobs already in the target take their place in the new
    // order too.
    targetLayout->clearJobs();
    const int count = static_cast<int>(jobs.size());
    for (int k = 1; k <= count; ++k) {
        const QString &key = jobs.at(k - 1);
        const std::shared_ptr<jobstore::JobDir> &job = folders.value(key);
        // Settings are adapted and saved while the job still belongs to its old layout.
        if (job->getLayoutDir() != targetName) {
            _checkSpecialColorsetParam(*targetPrint, *job->getEditParam());
            if (!job->saveEditParam())
                foundation::ExceptionUtil::abnormalReturn(key);
        }
        if (!dirs->compositeJob(key, targetName))
            foundation::ExceptionUtil::abnormalReturn(key);
        targetLayout->addJob(key);
        // Positions count from 0 and the z-order from 1: the first job gets position 0 and z-order
        // 1, and each starts at offset (0, 0).
        if (const auto position = targetLayout->getPosition(k - 1)) {
            position->setOffset(foundation::PtDouble(0, 0));
            position->setZOrder(k);
        }
        dirs->disposeJobDir(key);
        CommandSupport::stepProgress(k, count);
    }
    targetLayout->setGroupKind(2);
    if (!target->saveLayoutParam())
        foundation::ExceptionUtil::abnormalReturn(targetName);
    if (tabler) {
        const int firstRow = selection.iRow_l.first();
        CommandSupport::runOn(tabler,
                              [tabler, firstRow] { tabler->updateListGroupByRow(firstRow); });
    }
    dirs->disposeLayoutDir(lastLayout);
}

void CmdJobComposite::_checkSpecialColorsetParam(const jobmodel::XmlPrint &target,
                                                 jobmodel::XmlEdit &edit)
{
    QList<int> codes;
    for (const settings::InkItem &ink : target.getSpecialInksetColorCodes())
        if (ink.getCode())
            codes << *ink.getCode();
    // A missing colour set counts as 0 and switches emphasis and both compositions off. Clear inks
    // only: emphasis and special colour composition go off, clear composition stays. No clear ink:
    // only clear composition goes off. A mix keeps all three switches.
    if (target.getSpecialColorset().value_or(0) == 0) {
        edit.setSpecialInkEmphasis(false);
        edit.setSpecialInkEmphasisMaxDensity(std::nullopt);
        edit.setSpecialColorComposition(false);
        edit.setClearComposition(false);
        edit.setSpecialColorCompositionDensity(std::nullopt);
        edit.setSpecialColorAdjustFile(QStringLiteral(""));
    } else if (_IsOnlyClear(codes)) {
        edit.setSpecialInkEmphasis(false);
        edit.setSpecialInkEmphasisMaxDensity(std::nullopt);
        edit.setSpecialColorComposition(false);
    } else if (!_IsContainClear(codes)) {
        edit.setClearComposition(false);
    }
    // Without ink codes there is nothing to list, so both density settings are unset rather than
    // empty.
    if (codes.isEmpty()) {
        edit.setSpecialInkEmphasisMaxDensity(std::nullopt);
        edit.setSpecialColorCompositionDensity(std::nullopt);
        return;
    }
    QList<std::optional<int>> emphasis;
    QList<std::optional<int>> composition;
    // Emphasis gets one 0 per ink that is not clear, composition one 255 per ink: a plain and a
    // clear ink give [0] and [255, 255].
    for (int code : codes) {
        if (!foundation::InkLiteral::isClearInk(code))
            emphasis << 0;
        composition << 255;
    }
    edit.setSpecialInkEmphasisMaxDensity(emphasis);
    edit.setSpecialColorCompositionDensity(composition);
}

bool CmdJobComposite::_IsOnlyClear(const QList<int> &codes)
{
    // all_of is true for an empty list, hence the extra test.
    return !codes.isEmpty() &&
           std::all_of(codes.begin(), codes.end(), foundation::InkLiteral::isClearInk);
}

bool CmdJobComposite::_IsContainClear(const QList<int> &codes)
{
    // False for an empty list, which _checkSpecialColorsetParam then treats as having no clear
    // ink.
    return std::any_of(codes.begin(), codes.end(), foundation::InkLiteral::isClearInk);
}

} // namespace kelp::shell
