/*
 * Runs the engine's pre-RIP over a job's spool document and turns the progress notices into two
 * lines, reading first and pre-RIP second. execute() puts the engine call between _setStart() and
 * _setFinish(), so the reading line is started before the engine works and stands at 100 once the
 * request ends. The percent notices share a phase that moves one way, from reading to pre-RIP, and
 * that move also changes the job's status.
 */
#include "engine/ReqOrbPreRip.h"

#include "engine/AbSpoolJobStructure.h"
#include "engine/PrgrsPreRead.h"
#include "engine/PrgrsPreRip.h"

#include "jobstore/JobDir.h"

#include "jobmodel/XmlSpool.h"

#include "settings/XmlEnv.h"

#include "foundation/logging/JobStatLiteral.h"
#include "foundation/native/OrbRip.h"

namespace kelp::engine {

ReqOrbPreRip::ReqOrbPreRip(int printerNo, const std::shared_ptr<AbJobStructure> &structure,
                           std::shared_ptr<AbMethodRequest> previous,
                           std::unique_ptr<foundation::OrbRip> wrapper,
                           std::shared_ptr<jobstore::JobDir> job)
    : AbNativeRequest(printerNo, structure, std::move(previous), std::move(wrapper)),
      i_dirJob(std::move(job))
{
    i_infSpool = i_dirJob ? i_dirJob->getSpoolInfo() : nullptr;
    // Both lines must exist before execute(), because _setStart() and _setFinish() use the reading
    // line without a null test.
    _initProgressContents();
    i_idxPhase = PHASE_READ;
}

ReqOrbPreRip::~ReqOrbPreRip() = default;

void ReqOrbPreRip::_initProgressContents()
{
    std::scoped_lock guard(_monitor());
    i_ctntRead = std::make_shared<PrgrsPreRead>();
    i_ctntPreRip = std::make_shared<PrgrsPreRip>();
    i_ctntPrgrs_a = {i_ctntRead, i_ctntPreRip};
}

QString ReqOrbPreRip::_getProgressKey() const
{
    // For a job folder "J7" the key is "OrbPreRIPJ7"; without a job the placeholder is replaced by
    // nothing.
    return QString::fromLatin1(PROGRESS_KEY)
        .replace(QLatin1String("{0}"), i_dirJob ? i_dirJob->getSubDir() : QString());
}

QString ReqOrbPreRip::queryProcessLiteralKey() const
{
    return QStringLiteral("s312");
}

int ReqOrbPreRip::execute()
{
    _setStart();
    int result = METHOD_FAILED;
    // Read afresh: a job removed while this step was being taken has no document any more.
    i_infSpool = i_dirJob ? i_dirJob->getSpoolInfo() : nullptr;
    // The constructor accepts only an OrbRip wrapper, which is what makes this unchecked downcast
    // valid; a null result is caught below.
    auto *orb = static_cast<foundation::OrbRip *>(_getNative());
    const std::unique_ptr<settings::XmlEnv> env = _getAppEnvClone();
    // Without the printer's environment or the spool document there is nothing to pre-RIP.
    if (orb && env && i_infSpool)
        result = orb->preRip(*env, *i_infSpool);
    // A skipped engine call comes through here too, with METHOD_FAILED, so a started request is
    // finished on either path.
    return _setFinish(result);
}

void ReqOrbPreRip::_setStart()
{
    AbNativeRequest::_setStart();
    i_ctntRead->start();
}

int ReqOrbPreRip::_setFinish(int result)
{
    // This runs for a failed result as well; the test spares a line already at 100 a second
    // notice.
    if (i_ctntRead->getCurrentPercent() < 100)
        i_ctntRead->notifyPercent(100);
    return AbNativeRequest::_setFinish(result);
}

void ReqOrbPreRip::notifyReadPercentChanged(int percent)
{
    const int shown = i_ctntRead->getCurrentPercent();
    // With 40 shown, 30 is dropped and 41 goes through. With 95 shown, 100 goes through since the
    // gap is 5; with 90 shown the gap is 10 and the notice is dropped.
    if (percent < 100) {
        if (shown < percent)
            i_ctntRead->notifyPercent(percent);
    } else if (shown == 0 || percent - shown < 10) {
        // A far jump to the end is left to the finish, which raises the line to 100 anyway.
        i_ctntRead->notifyPercent(percent);
    }
}

void ReqOrbPreRip::notifyPercentChanged(int percent)
{
    if (i_idxPhase == PHASE_READ) {
        // Zero or less does not count as the start of pre-RIP, so the reading phase stays open
        // until a positive percent arrives.
        if (percent <= 0)
            return;
        // Nothing sets the phase back, so the line's start and the status change below happen once
        // per request; later percents, zero included, go straight to the line.
        i_idxPhase = PHASE_PRERIP;
        i_ctntPreRip->start();
        _changeJobStatus(foundation::JobStatLiteral::IDX_SPOOL_EXEC);
    }
    i_ctntPreRip->notifyPercent(percent);
}

void ReqOrbPreRip::notifyPageChanged(int page)
{
    i_ctntPreRip->notifyPage(page);
    // The percent belongs to the current page, so each new page starts again from zero.
    i_ctntPreRip->notifyPercent(0);
}

void ReqOrbPreRip::_changeJobStatus(int status)
{
    if (i_dirJob)
        AbSpoolJobStructure::changeJobStatusOf(*i_dirJob, status);
}

} // namespace kelp::engine
