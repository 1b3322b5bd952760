// One step of an executing job: one call of one engine operation. The job builder makes a job's
// requests as a chain (each knows the one before it), the job structure queues them on their
// channels, and a channel's worker waits for the predecessor and executes the request. A
// request tells its structure when it starts and finishes (on the worker thread), can be
// cancelled from any thread, measures its run and receives the engine's progress callbacks.
// Owned by its structure's list and, while queued or served, by its channel and worker.
#pragma once

#include "engine/JobObservable.h"

#include "foundation/values/BOOLEAN.h"
#include "foundation/native/IfProgressObserver.h"

#include <QtCore/QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace kelp::settings {
class XmlEnv;
}

namespace kelp::engine {

class AbJobStructure;
class AbProgressContent;

class AbMethodRequest : public JobObservable<AbMethodRequest, std::optional<int>>,
                        public foundation::IfProgressObserver {
public:
    static constexpr int METHOD_SUCCESS = 0;
    static constexpr int METHOD_FAILED = -1;
    static constexpr int METHOD_CANCEL = -2;
    static constexpr int METHOD_RETRY_ERROR = -3;
    // Upper bound (ms) of one wait for the previous request.
    static constexpr int PREV_WAIT = 100;

    // Which kind of channel a step runs on; the channeler chooses the channel by it.
    enum class StepKind {
        PLAIN,       // calls no engine
        PS_ANALYZE,  // PostScript analysis
        INSPECT_BMF, // preview inspection
        PRE_RIP,
        RIP,
        PRINT,
        RIP_PRINT,
        OTHER        // an engine step no channel serves
    };

    using ProgressContents = std::vector<std::shared_ptr<AbProgressContent>>;

    ~AbMethodRequest() override;

    // Returns once the previous request has finished or was cancelled (at once without one):
    // true; or false as soon as stopped answers true (the worker's channel is torn down).
    virtual bool waitPrevFinish(const std::function<bool()> &stopped = {});
    void notifyReadPercentChanged(int percent) override;
    void notifyPhaseChanged(int phase) override;
    void notifyPercentChanged(int percent) override;
    void notifyPageChanged(int page) override;
    // The engine saw the cancel: the structure shows that the job is being cancelled.
    void notifyCancelDetected() override;
    virtual bool isPrintRequest() const;
    virtual bool isPrevFinish() const;
    // The request this one waits for; null without one, and once this one has finished.
    std::shared_ptr<AbMethodRequest> getPrevRequest() const;
    // Whether no earlier executing job of the printer (of any printer) still has a print step.
    virtual bool isFirstPrintRequest(int printerNo) const;
    virtual bool isFirstPrintRequest() const;
    virtual bool isFinish() const;
    virtual bool isCancel() const;
    virtual void indicateCancel();
    // Execution time in ms, at least 1 for a step that ran; known once the request has finished.
    virtual std::optional<std::int64_t> getTime() const;
    virtual QString getProgressKey() const;
    // The progress lines; none once the request has finished.
    virtual ProgressContents getProgressContents() const;
    // The step: _setStart(), the one engine operation, _setFinish(result); returns the result.
    // Called by one worker, once.
    virtual int execute() = 0;

    virtual StepKind queryStepKind() const;
    // The literal key of the process name that the cancel information shows; empty by default.
    virtual QString queryProcessLiteralKey() const;

    int getPrinterNo() const { return i_nmPrn; }
    // The structure that hears this request's start and finish; null once it is gone. The
    // worker holds it while it serves the request, so the structure outlives the notifications.
    std::shared_ptr<AbJobStructure> getFinishObserver() const;
    // Ends a request whose step threw: reports the start when it was not reported yet, then the
    // finish as METHOD_FAILED; nothing when it has finished already. Worker thread.
    void finishAsFailed();

protected:
    AbMethodRequest(int printerNo, const std::shared_ptr<AbJobStructure> &finishObserver,
                    std::shared_ptr<AbMethodRequest> previousRequest);

    virtual void _setStart();
    // Returns the result as the structure hears it: 0, -1, -2 and -3 stay, all else counts as 0.
    virtual int _setFinish(int result);
    virtual void _initProgressContents();
    virtual QString _getProgressKey() const;
    // A copy of the environment document prepared for the request's printer; null when the
    // printer is not registered or there is no environment document.
    std::unique_ptr<settings::XmlEnv> _getAppEnvClone() const;

    // The request's own monitor (recursive, as a Java monitor).
    std::recursive_mutex &_monitor() const { return i_oLock; }

    // When the step started, by the progress contents' clock; absent before _setStart.
    std::optional<std::int64_t> _getStartTime() const;
    // Ends the step's clock at its first call and answers the step's time from then on (at
    // least 1 ms; 0 for a step never started): what getTime() reports after the finish, and
    // what the step's progress row shows as its elapsed time.
    std::int64_t _stopClock();

    // Set by the print request classes.
    bool i_bReqPrint = false;
    const int i_nmPrn;
    // Made by _initProgressContents of the concrete class; guarded by _monitor().
    ProgressContents i_ctntPrgrs_a;

private:
    void _setPrinting(bool printing) const;

    mutable std::recursive_mutex i_oLock;
    std::weak_ptr<AbJobStructure> i_ovsrFinish;
    mutable std::mutex i_oFinishLock;
    foundation::BOOLEAN i_bFinish;
    mutable std::mutex i_oCancelLock;
    foundation::BOOLEAN i_bCancel;
    std::shared_ptr<AbMethodRequest> i_reqPrev;
    std::optional<std::int64_t> i_dtStart;
    std::optional<std::int64_t> i_tmExec;
    std::optional<std::int64_t> i_tmStopped;
    bool i_bStarted = false;
};

} // namespace kelp::engine
