/*
 * Carries the state of one job step from start to finish and reports both ends to the owning
 * structure. _setStart() stamps the clock and notifies; _setFinish() stops the clock, drops the
 * link to the predecessor, notifies, and only then raises the finish flag that a successor's
 * waitPrevFinish() tests. Finish and cancel flags have locks of their own, the other guarded
 * fields share the request's monitor, and a pulse after either flag wakes the waiting threads.
 */
#include "engine/AbMethodRequest.h"

#include "engine/AbJobStructure.h"
#include "engine/AbProgressContent.h"
#include "engine/JobWaitPulse.h"

#include "settings/AbModelControler.h"
#include "settings/AbPrnStatControler.h"
#include "settings/Controlers.h"
#include "settings/PrinterEnv.h"
#include "settings/PrnStatControlers.h"
#include "settings/XmlEnv.h"

#include "foundation/monitors/MemStatControler.h"
#include "foundation/logging/SimpleExceptionHandler.h"


#include <algorithm>

namespace kelp::engine {

AbMethodRequest::AbMethodRequest(int printerNo,
                                 const std::shared_ptr<AbJobStructure> &finishObserver,
                                 std::shared_ptr<AbMethodRequest> previousRequest)
    : i_nmPrn(printerNo),
      i_ovsrFinish(finishObserver),
      i_bFinish(false),
      i_bCancel(false),
      i_reqPrev(std::move(previousRequest))
{
    // The observer list gets the plain pointer while the member keeps a weak one, so a request
    // does not keep its structure alive; whoever triggers a notification has to hold the structure
    // meanwhile.
    if (finishObserver)
        addObserver(finishObserver.get());
}

AbMethodRequest::~AbMethodRequest() = default;

bool AbMethodRequest::waitPrevFinish(const std::function<bool()> &stopped)
{
    // The local copy keeps the predecessor alive during the wait and lets the tests run without
    // this request's monitor, so other threads can still use the request.
    std::shared_ptr<AbMethodRequest> previous;
    {
        std::scoped_lock guard(i_oLock);
        previous = i_reqPrev;
    }
    if (!previous)
        return true;
    for (;;) {
        // The pulse count is read before the tests, so a finish, cancel or stop in between
        // still ends the wait at once.
        const std::uint64_t seen = JobWaitPulse::current();
        // A cancelled predecessor releases the wait too, even if it never ran and so never
        // finishes. This test comes before the stop test, so true is returned when both hold.
        if (previous->isFinish() || previous->isCancel())
            return true;
        if (stopped && stopped())
            return false;
        JobWaitPulse::waitAfter(seen, PREV_WAIT);
    }
}

void AbMethodRequest::notifyReadPercentChanged(int) {}

void AbMethodRequest::notifyPhaseChanged(int) {}

void AbMethodRequest::notifyPercentChanged(int) {}

void AbMethodRequest::notifyPageChanged(int) {}

void AbMethodRequest::notifyCancelDetected()
{
    if (const std::shared_ptr<AbJobStructure> structure = getFinishObserver())
        structure->cancelDetected(*this);
}

bool AbMethodRequest::isPrintRequest() const
{
    return i_bReqPrint;
}

bool AbMethodRequest::isPrevFinish() const
{
    std::shared_ptr<AbMethodRequest> previous;
    {
        std::scoped_lock guard(i_oLock);
        previous = i_reqPrev;
    }
    // Stricter than waitPrevFinish(): a predecessor that is cancelled but has not finished gives
    // false here. After this request's own finish the link is gone and the answer is true.
    return !previous || previous->isFinish();
}

bool AbMethodRequest::isFirstPrintRequest(int printerNo) const
{
    // A request whose structure is gone was cancelled with it: nothing left to wait for.
    const std::shared_ptr<AbJobStructure> structure = getFinishObserver();
    return !structure || structure->isFirstPrintJobStructure(printerNo);
}

bool AbMethodRequest::isFirstPrintRequest() const
{
    const std::shared_ptr<AbJobStructure> structure = getFinishObserver();
    return !structure || structure->isFirstPrintJobStructure();
}

bool AbMethodRequest::isFinish() const
{
    std::scoped_lock guard(i_oFinishLock);
    return i_bFinish.booleanValue();
}

bool AbMethodRequest::isCancel() const
{
    std::scoped_lock guard(i_oCancelLock);
    return i_bCancel.booleanValue();
}

void AbMethodRequest::indicateCancel()
{
    {
        std::scoped_lock guard(i_oCancelLock);
        i_bCancel.setboolean(true);
    }
    // The pulse must follow the flag: a waiter woken earlier could test the old value and sleep
    // again, up to PREV_WAIT.
    JobWaitPulse::pulse();
}

std::optional<std::int64_t> AbMethodRequest::getTime() const
{
    std::scoped_lock guard(i_oLock);
    return i_tmExec;
}

QString AbMethodRequest::getProgressKey() const
{
    return _getProgressKey();
}

std::shared_ptr<AbMethodRequest> AbMethodRequest::getPrevRequest() const
{
    std::scoped_lock guard(i_oLock);
    return i_reqPrev;
}

AbMethodRequest::ProgressContents AbMethodRequest::getProgressContents() const
{
    std::scoped_lock guard(i_oLock);
    return i_ctntPrgrs_a;
}

AbMethodRequest::StepKind AbMethodRequest::queryStepKind() const
{
    return StepKind::PLAIN;
}

QString AbMethodRequest::queryProcessLiteralKey() const
{
    return QString();
}

std::shared_ptr<AbJobStructure> AbMethodRequest::getFinishObserver() const
{
    std::scoped_lock guard(i_oLock);
    return i_ovsrFinish.lock();
}

void AbMethodRequest::finishAsFailed()
{
    bool started = false;
    {
        std::scoped_lock guard(i_oLock);
        started = i_bStarted;
    }
    if (isFinish())
        return;
    // The qualified call skips any override of _setStart(), so a step that threw in its own start
    // code does not run that code again; the structure still hears a start before the finish.
    if (!started)
        AbMethodRequest::_setStart();
    _setFinish(METHOD_FAILED);
}

void AbMethodRequest::_setStart()
{
    {
        std::scoped_lock guard(i_oLock);
        i_dtStart = AbProgressContent::now();
        i_tmStopped.reset();
        // Set before the observers are told, so if a notification throws, finishAsFailed() does
        // not report the start a second time.
        i_bStarted = true;
    }
    if (i_bReqPrint)
        _setPrinting(true);
    setChanged();
    notifyObservers(*this, std::nullopt);
}

int AbMethodRequest::_setFinish(int result)
{
    // Results outside the four known codes become success: -2 stays -2, while 7 or -9 is reported
    // as 0. Observers and the caller both get the mapped value.
    switch (result) {
    case METHOD_SUCCESS:
    case METHOD_FAILED:
    case METHOD_CANCEL:
    case METHOD_RETRY_ERROR:
        break;
    default:
        result = METHOD_SUCCESS;
        break;
    }
    {
        // The time is stored before the observers run, so the structure can already read getTime()
        // while it handles the finish. If the step stopped its clock earlier, that same value is
        // used.
        const std::int64_t took = _stopClock();
        std::scoped_lock guard(i_oLock);
        i_tmExec = took;
    }
    if (i_bReqPrint)
        _setPrinting(false);
    {
        std::scoped_lock guard(i_oLock);
        // Releasing the predecessor keeps a finished request from holding the earlier ones of its
        // chain in memory.
        i_reqPrev.reset();
        i_dtStart.reset();
        i_ctntPrgrs_a.clear();
    }
    // The structure hears the result before the successor may go on: a failed step has its
    // successors cancelled, and a job the structure removes is gone, before any of them starts.
    setChanged();
    notifyObservers(*this, result);
    {
        // Raised after the notification, so isFinish() is still false while the structure handles
        // the result.
        std::scoped_lock guard(i_oFinishLock);
        i_bFinish.setboolean(true);
    }
    JobWaitPulse::pulse();
    foundation::MemStatControler::getInstance().invokeGc();
    return result;
}

std::optional<std::int64_t> AbMethodRequest::_getStartTime() const
{
    std::scoped_lock guard(i_oLock);
    return i_dtStart;
}

std::int64_t AbMethodRequest::_stopClock()
{
    std::scoped_lock guard(i_oLock);
    // Only the first call measures. Started at 5000 and stopped at 5230 gives 230, and a later
    // call still answers 230; stopped at 5000 gives 1, and without a start time the answer is 0.
    if (!i_tmStopped) {
        // A step that ran takes at least a millisecond: the documents read a recorded time of 0
        // as "never done" (a print that ended within its first millisecond would otherwise
        // leave its job unprinted).
        i_tmStopped = i_dtStart ? std::max<std::int64_t>(1, AbProgressContent::now() - *i_dtStart)
                                : 0;
    }
    return *i_tmStopped;
}

void AbMethodRequest::_initProgressContents() {}

QString AbMethodRequest::_getProgressKey() const
{
    return QString();
}

std::unique_ptr<settings::XmlEnv> AbMethodRequest::_getAppEnvClone() const
{
    const settings::AbModelControler *models = settings::Controlers::getModelControler();
    if (!models)
        return nullptr;
    // The shared pointer holds the printer's environment while the copy is made; the caller owns
    // the copy and can change it freely.
    const std::shared_ptr<const settings::PrinterEnv> printer = models->getPrinterEnv(i_nmPrn);
    return printer ? printer->getAppEnvClone() : nullptr;
}

void AbMethodRequest::_setPrinting(bool printing) const
{
    // Errors end here because _setStart() and _setFinish() call this before they notify: an
    // exception passing through would keep the structure from hearing of the start or finish. A
    // printer without a status controller is skipped.
    try {
        if (settings::AbPrnStatControler *status =
                settings::PrnStatControlers::getInstance().getControler(i_nmPrn))
            status->setPrinting(printing);
    } catch (...) {
        foundation::SimpleExceptionHandler::getInstance().handleException(
            std::current_exception());
    }
}

} // namespace kelp::engine
