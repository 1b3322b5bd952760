/*
 * Runs a job as an ordered list of requests and decides how the job ends. addMethod fills the
 * list, and requestMethods finds a channel for each request and queues them. Start and finish
 * reports then arrive in update, which keeps the counters, cancels the remaining steps on failure
 * and, once a result is decided, clears the list and notifies the observers. i_oLock guards the
 * job state and is taken again by nested calls, so it has to be recursive. i_oListLock guards the
 * list alone and is taken after i_oLock where both are needed.
 */
#include "engine/AbJobStructure.h"

#include "engine/AbMethodChannel.h"
#include "engine/IfMainMediator.h"
#include "engine/JobControler.h"
#include "engine/JobWaitPulse.h"
#include "engine/OrbJobChanneler.h"

#include "foundation/lang/ExceptionUtil.h"
#include "foundation/logging/JobStatLiteral.h"
#include "foundation/logging/LiteralLocalizer.h"
#include "foundation/logging/MsgLocalizer.h"
#include "foundation/logging/SimpleExceptionHandler.h"

#include <algorithm>

namespace kelp::engine {

AbJobStructure::AbJobStructure(int printerNo, JobKey key) : i_nmPrn(printerNo), i_oKey(key)
{
    addObserver(&JobControler::getInstance());
}

AbJobStructure::~AbJobStructure() = default;

void AbJobStructure::addMethod(std::shared_ptr<AbMethodRequest> request)
{
    std::scoped_lock guard(i_oLock);
    std::scoped_lock listGuard(i_oListLock);
    i_reqMthd_l.push_back(std::move(request));
}

std::vector<std::shared_ptr<AbMethodRequest>> AbJobStructure::_snapshot() const
{
    // Callers get a copy whose shared pointers keep the requests alive even if the list is cleared
    // while they loop.
    std::scoped_lock listGuard(i_oListLock);
    return i_reqMthd_l;
}

void AbJobStructure::requestMethods()
{
    // Held until everything is queued, so a report from another thread about an early step waits
    // in update until then.
    std::scoped_lock guard(i_oLock);
    const std::vector<std::shared_ptr<AbMethodRequest>> requests = _snapshot();
    // Every channel is found before the first request is queued, so a job whose step has no
    // channel queues nothing at all.
    std::vector<AbMethodChannel *> channels;
    channels.reserve(requests.size());
    for (const std::shared_ptr<AbMethodRequest> &request : requests) {
        AbMethodChannel *channel = getJobChanneler().getChannel(i_nmPrn, *request);
        // The loop relies on abnormalReturn leaving the method; otherwise a null channel would be
        // stored.
        if (!channel)
            foundation::ExceptionUtil::abnormalReturn(
                QStringLiteral("No channel for a step of printer %1").arg(i_nmPrn));
        channels.push_back(channel);
    }
    for (std::size_t at = 0; at < requests.size(); ++at) {
        const std::shared_ptr<AbMethodRequest> &request = requests[at];
        // Runs before the progress contents are read, so changes it makes to the request can still
        // show up in them. The contents are stored before putRequest so that they exist when the
        // step starts.
        _beforeQueue(*request);
        AbMethodRequest::ProgressContents contents = request->getProgressContents();
        if (!contents.empty())
            _putProgressContents(request->getProgressKey(), std::move(contents));
        channels[at]->putRequest(request);
    }
}

bool AbJobStructure::isPrintJobStructure() const
{
    // Takes only the list lock, so it does not wait for an update in progress. After _disposeJob
    // has cleared the list the answer is false.
    std::scoped_lock listGuard(i_oListLock);
    return std::any_of(i_reqMthd_l.begin(), i_reqMthd_l.end(),
                       [](const auto &request) { return request->isPrintRequest(); });
}

bool AbJobStructure::isFirstPrintJobStructure(int printerNo) const
{
    return JobControler::getInstance().isFirstPrintJob(i_oKey, printerNo);
}

bool AbJobStructure::isFirstPrintJobStructure() const
{
    return JobControler::getInstance().isFirstPrintJob(i_oKey);
}

std::optional<int> AbJobStructure::getReturnCode() const
{
    // Empty until update has decided the job's end.
    std::scoped_lock guard(i_oLock);
    return i_retStrc;
}

AbMethodRequest::ProgressContents
AbJobStructure::getProgressContents(const QString &progressKey) const
{
    std::scoped_lock guard(i_oLock);
    const auto found = i_ctntPrgrs_m.find(progressKey);
    return found == i_ctntPrgrs_m.end() ? AbMethodRequest::ProgressContents() : found->second;
}

AbMethodRequest::ProgressContents AbJobStructure::queryProgressRows() const
{
    std::scoped_lock guard(i_oLock);
    return i_ctntPrgrs_l;
}

void AbJobStructure::_beforeQueue(AbMethodRequest &) {}

void AbJobStructure::_putProgressContents(const QString &progressKey,
                                           AbMethodRequest::ProgressContents contents)
{
    std::scoped_lock guard(i_oLock);
    // The rows are copied here before the move below empties the source. Storing two rows twice
    // under one key leaves four in this list but only the latest two in the map.
    i_ctntPrgrs_l.insert(i_ctntPrgrs_l.end(), contents.begin(), contents.end());
    i_ctntPrgrs_m[progressKey] = std::move(contents);
}

int AbJobStructure::getMethodCount() const
{
    std::scoped_lock listGuard(i_oListLock);
    return static_cast<int>(i_reqMthd_l.size());
}

AbJobChanneler &AbJobStructure::getJobChanneler() const
{
    return OrbJobChanneler::getInstance();
}

void AbJobStructure::cancelDetected(AbMethodRequest &request)
{
    try {
        const QString literalKey = request.queryProcessLiteralKey();
        const QString process = literalKey.isEmpty()
            ? QString()
            : foundation::LiteralLocalizer::getString(literalKey);
        IfMainMediator::getInstance().showQuietInfo(foundation::MsgLocalizer::getFormatString(
            QStringLiteral("IJ1_JOB035_CANCELING"), process));
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
    }
}

void AbJobStructure::update(AbMethodRequest &request, const std::optional<int> &result)
{
    std::scoped_lock guard(i_oLock);
    try {
        // Drops late reports: once the job has ended or its list has been cleared, they must not
        // change the counters or the result.
        if (i_bEnded || getMethodCount() == 0)
            return;
        // Determined before the step hooks run, since removing a request from the list could
        // change the answer.
        const bool last = _isLastMethod(request);
        std::optional<int> decided;
        // Keeps _cancelMethods from ending the job as well. When the only running step fails, the
        // running count is already 0, and without this flag _removed would run in addition to the
        // ending below.
        i_bDeciding = true;
        if (!result) {
            _setMethodStart();
            if (!_startMethod(request)) {
                _cancelMethods();
                decided = _failed();
            }
        } else {
            _setMethodFinish();
            const int code = *result;
            if (code == AbMethodRequest::METHOD_SUCCESS && !_finishMethod(request)) {
                _cancelMethods();
                decided = _failed();
            } else if (code == AbMethodRequest::METHOD_SUCCESS) {
                // Success of the last step wins over a cancel request made meanwhile. For an
                // earlier step, a pending cancel ends the job; otherwise nothing is decided and
                // the job goes on.
                if (last)
                    decided = _succeed();
                else if (_isCanceled())
                    decided = _canceled();
            } else if (code == AbMethodRequest::METHOD_FAILED) {
                _cancelMethods();
                decided = _failed();
            } else if (code == AbMethodRequest::METHOD_CANCEL) {
                _cancelMethods();
                decided = _canceled();
            } else if (code == AbMethodRequest::METHOD_RETRY_ERROR) {
                _cancelMethods();
                decided = _retryOver();
            }
        }
        i_bDeciding = false;
        if (decided) {
            // The code is stored first so that the calls below and the observers can read it.
            // _disposeJob drops the list's shares of the requests, so the request reference should
            // not be used after it.
            i_retStrc = decided;
            _removeJob();
            _endJob(*decided);
            _disposeJob();
            _notifyEnd();
        }
    } catch (...) {
        i_bDeciding = false;
        foundation::SimpleExceptionHandler::handleCurrent();
    }
}

int AbJobStructure::_succeed()
{
    std::scoped_lock guard(i_oLock);
    // The job completed despite any cancel request, so it no longer counts as canceled.
    i_bCanceling = false;
    return JOB_SUCCESS;
}

int AbJobStructure::_failed()
{
    return JOB_FAILED;
}

int AbJobStructure::_canceled()
{
    return JOB_CANCEL;
}

int AbJobStructure::_retryOver()
{
    return JOB_RETRY_ERROR;
}

void AbJobStructure::_removeJob()
{
    IfMainMediator::getInstance().clearProgressView(i_nmPrn);
}

void AbJobStructure::_disposeJob()
{
    {
        std::scoped_lock guard(i_oLock);
        std::scoped_lock listGuard(i_oListLock);
        i_reqMthd_l.clear();
    }
    // A later job of the printer may be waiting for this one's print steps.
    JobWaitPulse::pulse();
}

// Returns true only for the call that starts the cancel. With no step running and no decision
// under way, the job is removed at once; with one running, the end waits for that step's result in
// update.
bool AbJobStructure::_cancelMethods()
{
    std::scoped_lock guard(i_oLock);
    if (i_bCanceling || Observable::hasChanged())
        return false;
    i_bCanceling = true;
    const std::vector<std::shared_ptr<AbMethodRequest>> requests = _snapshot();
    // Goes from last to first, so later steps are withdrawn before an earlier one that may be
    // running is stopped.
    for (auto it = requests.rbegin(); it != requests.rend(); ++it) {
        (*it)->indicateCancel();
        if (AbMethodChannel *channel = getJobChanneler().getChannel(i_nmPrn, **it))
            channel->cancelRequest(**it);
    }
    // Inside update the finishing request decides the job's end itself.
    if (i_cntExecMethod == 0 && !i_bDeciding)
        _removed();
    return true;
}

bool AbJobStructure::_hasEnded() const
{
    std::scoped_lock guard(i_oLock);
    return i_bEnded || Observable::hasChanged();
}

bool AbJobStructure::_startMethod(AbMethodRequest &)
{
    return true;
}

bool AbJobStructure::_finishMethod(AbMethodRequest &)
{
    return true;
}

void AbJobStructure::_endJob(int) {}

void AbJobStructure::_setMethodStart()
{
    std::scoped_lock guard(i_oLock);
    // This counter falls again when a step finishes, while i_nmMethod only rises: after two starts
    // and one finish they are 1 and 2.
    ++i_cntExecMethod;
    ++i_nmMethod;
}

void AbJobStructure::_setMethodFinish()
{
    std::scoped_lock guard(i_oLock);
    --i_cntExecMethod;
}

bool AbJobStructure::_isLastMethod(const AbMethodRequest &request) const
{
    std::scoped_lock listGuard(i_oListLock);
    // Compares addresses, so only the very object held in the list matches; an empty list gives
    // false.
    return !i_reqMthd_l.empty() && i_reqMthd_l.back().get() == &request;
}

bool AbJobStructure::_isFirstMethod(const AbMethodRequest &request) const
{
    std::scoped_lock listGuard(i_oListLock);
    return !i_reqMthd_l.empty() && i_reqMthd_l.front().get() == &request;
}

bool AbJobStructure::_isCanceled() const
{
    std::scoped_lock guard(i_oLock);
    return i_bCanceling;
}

void AbJobStructure::_removeMethod(const AbMethodRequest &request)
{
    {
        std::scoped_lock guard(i_oLock);
        std::scoped_lock listGuard(i_oListLock);
        // If the last request is removed, the one before it becomes the last, and its success then
        // ends the job.
        std::erase_if(i_reqMthd_l, [&request](const auto &held) { return held.get() == &request; });
    }
    JobWaitPulse::pulse();
}

int AbJobStructure::_getStartedCount() const
{
    std::scoped_lock guard(i_oLock);
    return i_nmMethod;
}

int AbJobStructure::_getRunningCount() const
{
    std::scoped_lock guard(i_oLock);
    return i_cntExecMethod;
}

int AbJobStructure::_queryRemovedStatus() const
{
    // A job removed before any step started gets the standby status, not the cancel one.
    return _getStartedCount() > 0 || _getRunningCount() > 0
               ? foundation::JobStatLiteral::IDX_CANCEL
               : foundation::JobStatLiteral::IDX_JOB_STANDBY;
}

void AbJobStructure::_notifyEnd()
{
    std::scoped_lock guard(i_oLock);
    // Together with setChanged below, this guards against announcing the end a second time.
    if (Observable::hasChanged())
        return;
    // Set before the observers run, so they already see the job as ended. They are called with
    // i_oLock held and must not wait for another thread that needs it.
    i_bEnded = true;
    Observable::setChanged();
    Observable::notifyObservers(*this, this);
}

} // namespace kelp::engine
