// The base of every executing job: one structure per start of work, holding the job's chain of
// requests. It queues them all at once on their channels, hears each start and finish (on the
// worker's thread), decides the job's result, and tells the job controller when it has ended.
// Families add their status changes, messages and file handling through the hooks below.
// Owned by the controller's executing map (shared); workers pin it while they serve one of its
// requests. Lock order: the structure's monitor, then a channel's, then a request's and its
// engine wrapper's; the structure's monitor, then the controller's map. The request list has a
// monitor of its own, taken by the controller under its map lock.
#pragma once

#include "engine/AbMethodRequest.h"
#include "engine/JobKey.h"
#include "engine/JobObservable.h"

#include <QtCore/QString>

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace kelp::engine {

class AbJobChanneler;

class AbJobStructure : public JobObservable<AbJobStructure, AbJobStructure *>,
                       public JobObservable<AbMethodRequest, std::optional<int>>::Observer,
                       public std::enable_shared_from_this<AbJobStructure> {
public:
    static constexpr int JOB_SUCCESS = 0;
    static constexpr int JOB_FAILED = -1;
    static constexpr int JOB_CANCEL = -2;
    static constexpr int JOB_RETRY_ERROR = -3;

    using Observable = JobObservable<AbJobStructure, AbJobStructure *>;

    ~AbJobStructure() override;

    // Appends a request to the chain (the builders; chain order is the order of appending).
    void addMethod(std::shared_ptr<AbMethodRequest> request);
    // Puts every request on its channel, in chain order. Nothing is queued when a request has
    // no channel; that ends in an abnormal return (the caller's handler).
    virtual void requestMethods();
    // One of the requests still in the list is a print step. Takes only the list's monitor.
    virtual bool isPrintJobStructure() const;
    virtual bool isFirstPrintJobStructure(int printerNo) const;
    virtual bool isFirstPrintJobStructure() const;
    std::optional<int> getReturnCode() const;
    // The progress lines filed under a request's progress key; empty for an unknown key.
    AbMethodRequest::ProgressContents getProgressContents(const QString &progressKey) const;
    // Every progress line filed when the requests were queued, in the order the printer's
    // progress view shows them.
    AbMethodRequest::ProgressContents queryProgressRows() const;
    int getPrinterNo() const { return i_nmPrn; }
    JobKey getKey() const { return i_oKey; }
    // Requests still in the list.
    int getMethodCount() const;
    // The requests still in the list, in chain order.
    std::vector<std::shared_ptr<AbMethodRequest>> queryMethods() const { return _snapshot(); }
    virtual AbJobChanneler &getJobChanneler() const;
    // The family's public cancel (the job controller's cancels): under the monitor, when the
    // list is not empty, shows the family's cancel information and calls _cancelMethods().
    virtual bool cancelMethods() = 0;
    // The engine of a request saw the cancel: "IJ1_JOB035_CANCELING" with the process name.
    virtual void cancelDetected(AbMethodRequest &request);

    // The requests' start (no argument) and finish (the result): the sequence every family
    // follows, with the family's hooks. Worker thread.
    void update(AbMethodRequest &request, const std::optional<int> &result) override;

protected:
    AbJobStructure(int printerNo, JobKey key);

    // Result makers; _succeed clears the cancelling flag.
    virtual int _succeed();
    virtual int _failed();
    virtual int _canceled();
    virtual int _retryOver();
    // The family's end of a job cancelled while none of its requests ran: status, the
    // information "IJ1_JOB034_REMOVED", _removeJob(), then _notifyEnd().
    virtual void _removed() = 0;
    // Out of the main window's progress display (families also leave the executing-job list).
    virtual void _removeJob();
    virtual void _disposeJob();
    // Flags every request cancelled (newest first) and takes those still queued off their
    // channels; ends the job through _removed() when none runs. False (nothing done) when the
    // job is cancelling already or announcing its end.
    virtual bool _cancelMethods();

    // Hooks of the start and finish sequence. A start hook that answers false ends the job
    // failed (the rest of its chain cancelled); so does a finish hook (run on result 0 only).
    virtual bool _startMethod(AbMethodRequest &request);
    virtual bool _finishMethod(AbMethodRequest &request);
    // The family's message for the result and, for other results than success, its handling
    // of the job's files. Runs after _removeJob() and before _disposeJob().
    virtual void _endJob(int result);
    // Called for each request in chain order as the requests are queued, before the request's
    // own lines are filed; a family files lines of its own here (a tiled job's tile headers).
    virtual void _beforeQueue(AbMethodRequest &request);
    // Files progress lines under a key, behind those filed before: a request's own, or lines
    // of the job's own under a key of their own.
    void _putProgressContents(const QString &progressKey,
                              AbMethodRequest::ProgressContents contents);

    void _setMethodStart();
    void _setMethodFinish();
    bool _isLastMethod(const AbMethodRequest &request) const;
    bool _isFirstMethod(const AbMethodRequest &request) const;
    bool _isCanceled() const;
    // Whether the job has ended (or is announcing its end). A cancel that comes after that
    // shows nothing and leaves the job's status as its end set it.
    bool _hasEnded() const;
    void _removeMethod(const AbMethodRequest &request);
    // Requests that started so far; running at this moment.
    int _getStartedCount() const;
    int _getRunningCount() const;
    // The status _removed leaves: cancelled once a request has started, else standing by again.
    int _queryRemovedStatus() const;
    // Marks the structure changed and tells the controller, unless it is announcing already.
    void _notifyEnd();

    // The structure's monitor (recursive, as a Java monitor).
    std::recursive_mutex &_monitor() const { return i_oLock; }

private:
    std::vector<std::shared_ptr<AbMethodRequest>> _snapshot() const;

    mutable std::recursive_mutex i_oLock;
    mutable std::mutex i_oListLock;
    std::vector<std::shared_ptr<AbMethodRequest>> i_reqMthd_l;
    std::map<QString, AbMethodRequest::ProgressContents> i_ctntPrgrs_m;
    AbMethodRequest::ProgressContents i_ctntPrgrs_l;
    bool i_bCanceling = false;
    // True while update decides a result: a cancel of the rest of the chain then does not end
    // the job through _removed as well.
    bool i_bDeciding = false;
    // Set once the controller was told of the end: a step that a worker had taken just before
    // the cancel and still starts cannot end the job a second time.
    bool i_bEnded = false;
    const int i_nmPrn;
    const JobKey i_oKey;
    std::optional<int> i_retStrc;
    int i_cntExecMethod = 0;
    int i_nmMethod = 0;
};

} // namespace kelp::engine
