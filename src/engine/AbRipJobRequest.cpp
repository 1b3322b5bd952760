/*
 * Runs one engine operation that rasterises a job and turns the engine's reports into two progress
 * lines and one status change. execute() starts the reading line, gathers the documents, hands
 * them to _runEngine() and closes through _setFinish(). Reports made meanwhile arrive through the
 * notify methods, which share the phase and the lines with it. _initProgressContents() must have
 * run before any of this, since the lines are used without a null test.
 */
#include "engine/AbRipJobRequest.h"

#include "engine/AbProgressContent.h"
#include "engine/AbSpoolJobStructure.h"
#include "engine/PrgrsRead.h"
#include "engine/PrgrsRender.h"

#include "jobstore/JobDir.h"
#include "jobstore/LayoutDir.h"

#include "jobmodel/XmlEdit.h"
#include "jobmodel/XmlPrint.h"
#include "jobmodel/XmlRip.h"
#include "jobmodel/XmlSpool.h"

#include "settings/XmlEnv.h"

#include "foundation/logging/JobStatLiteral.h"
#include "foundation/native/OrbRip.h"

namespace kelp::engine {

AbRipJobRequest::AbRipJobRequest(int printerNo, const std::shared_ptr<AbJobStructure> &structure,
                                 std::shared_ptr<AbMethodRequest> previous,
                                 std::unique_ptr<foundation::OrbRip> wrapper,
                                 std::shared_ptr<jobstore::LayoutDir> layout,
                                 std::shared_ptr<jobstore::JobDir> job)
    : AbNativeRequest(printerNo, structure, std::move(previous), std::move(wrapper)),
      i_dirLay(std::move(layout)), i_dirJob(std::move(job))
{
    // Both pointers are borrowed from the job folder that i_dirJob holds. Without a job they stay
    // null and execute() ends as failed.
    if (i_dirJob) {
        i_infRip = i_dirJob->getRipInfo();
        i_infSpool = i_dirJob->getSpoolInfo();
    }
}

AbRipJobRequest::~AbRipJobRequest() = default;

QString AbRipJobRequest::queryProcessLiteralKey() const
{
    return QStringLiteral("s331");
}

QString AbRipJobRequest::_formatProgressKey(const char *pattern) const
{
    return QString::fromLatin1(pattern).replace(QLatin1String("{0}"),
                                                i_dirJob ? i_dirJob->getSubDir() : QString());
}

int AbRipJobRequest::_getRenderStatus() const
{
    return foundation::JobStatLiteral::IDX_EXEC_RENDER;
}

std::optional<int> AbRipJobRequest::_getRenderPages() const
{
    // No spool document gives a total of 0, not an absent one: an absent total would make
    // _initProgressContents() build a line without a page counter.
    return i_infSpool ? std::optional<int>(i_infSpool->queryPages()) : std::optional<int>(0);
}

std::shared_ptr<AbProgressContent> AbRipJobRequest::_createRenderLine(bool countPages) const
{
    return std::make_shared<PrgrsRender>(countPages ? AbProgressContent::Counter::PAGES
                                                    : AbProgressContent::Counter::NONE);
}

void AbRipJobRequest::_initProgressContents()
{
    std::scoped_lock guard(_monitor());
    const std::optional<int> pages = _getRenderPages();
    i_ctntRead = std::make_shared<PrgrsRead>();
    i_ctntRender = _createRenderLine(pages.has_value());
    if (pages)
        i_ctntRender->setTotalPages(*pages);
    i_ctntPrgrs_a = {i_ctntRead, i_ctntRender};
}

int AbRipJobRequest::execute()
{
    _setStart();
    // Failure is the preset: a missing wrapper, environment or document skips the engine, yet the
    // run is still closed by _setFinish().
    int result = METHOD_FAILED;
    auto *orb = static_cast<foundation::OrbRip *>(_getNative());
    const std::unique_ptr<settings::XmlEnv> env = _getAppEnvClone();
    // Read afresh: the operator may have edited the job since it was built.
    jobmodel::XmlSpool *spool = i_dirJob ? i_dirJob->getSpoolInfo() : nullptr;
    jobmodel::XmlPrint *print = i_dirLay ? i_dirLay->getPrintParam() : nullptr;
    jobmodel::XmlEdit *edit = i_dirJob ? i_dirJob->getEditParam() : nullptr;
    // A job whose documents cannot be read has nothing to rasterise: it fails.
    if (orb && env && spool && i_infRip && print && edit)
        result = _runEngine(*orb, *env, *spool, *i_infRip, *print, *edit);
    return _setFinish(result);
}

void AbRipJobRequest::_setStart()
{
    AbNativeRequest::_setStart();
    i_ctntRead->start();
}

int AbRipJobRequest::_setFinish(int result)
{
    // The reading bar is filled even after a failure, which also makes up for a jump to 100 that
    // notifyReadPercentChanged() held back.
    if (i_ctntRead->getCurrentPercent() < 100)
        i_ctntRead->notifyPercent(100);
    // A step that has done its work ends its bar at 100 %, whatever the engine's last report,
    // with the step's time that the job's documents record.
    if (result == METHOD_SUCCESS && i_ctntRender) {
        i_ctntRender->notifyPage(i_ctntRender->getPages());
        i_ctntRender->finishAfter(_stopClock());
    }
    return AbNativeRequest::_setFinish(result);
}

void AbRipJobRequest::notifyReadPercentChanged(int percent)
{
    const int shown = i_ctntRead->getCurrentPercent();
    // Below 100 a report only moves the bar forward: with 40 shown, 30 is dropped and 55 passes.
    if (percent < 100) {
        if (shown < percent)
            i_ctntRead->notifyPercent(percent);
        return;
    }
    const int total = i_ctntRender->getPages();
    // With 5 pages, page 2 current and 60 shown, a report of 100 is dropped because the gap of 40
    // is not under 10; with 95 shown it passes. On page 5 it passes from any value.
    if (total == 0 || i_ctntRender->getCurrentPage() == total || shown == 0 || percent - shown < 10)
        i_ctntRead->notifyPercent(percent);
}

void AbRipJobRequest::notifyPercentChanged(int percent)
{
    if (i_idxPhase != PHASE_RENDER) {
        // A report of 0 does not end the reading phase. Once rendering has begun, a 0 goes on to
        // the line like any other value.
        if (percent <= 0)
            return;
        // Nothing here sets the phase back, so the clock start and the status change below happen
        // once per request.
        i_idxPhase = PHASE_RENDER;
        // The row's clock is the step's, from its start: reading is part of the step.
        i_ctntRender->startSince(_getStartTime().value_or(AbProgressContent::now()));
        _changeJobStatus(_getRenderStatus());
    }
    i_ctntRender->notifyPercent(percent);
}

void AbRipJobRequest::notifyPageChanged(int page)
{
    i_ctntRender->notifyPage(page);
}

void AbRipJobRequest::_changeJobStatus(int status)
{
    if (i_dirJob)
        AbSpoolJobStructure::changeJobStatusOf(*i_dirJob, status);
}

} // namespace kelp::engine
