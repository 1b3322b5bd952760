// The executing form of a job that is rasterised and not printed: one RIP request. Moves the
// job's status through the RIP stages, records the RIP time in the job's RIP document and saves
// it when the job succeeds, reports every stage in the guidance pane, and drops the RIP data of
// a job that ends failed or cancelled. The kinds (colour, application-separated, RIP-separated,
// panel) differ only in the request class they recognise. Owned as every structure
// (AbJobStructure); reports and cancels of one job are handled under its monitor, one at a time.
#pragma once

#include "engine/AbJobStructure.h"

#include <memory>

namespace kelp::jobmodel {
class XmlRip;
}

namespace kelp::jobstore {
class AbEditableDirControler;
class JobDir;
class LayoutDir;
} // namespace kelp::jobstore

namespace kelp::engine {

class AbRipJobStructure : public AbJobStructure {
public:
    static constexpr const char *MSG_RIP_START = "IJ1_JOB040_RIP_START";
    static constexpr const char *MSG_RIP_FINISH = "IJ1_JOB041_RIP_FINISH";
    static constexpr const char *MSG_RIP_ERR = "EJ1_JOB042_RIP_ERR";
    static constexpr const char *MSG_CANCELED = "IJ1_JOB031_CANCELED";
    static constexpr const char *MSG_CANCEL_DETECT = "IJ1_JOB030_CANCEL_DETECT";
    static constexpr const char *MSG_REMOVED = "IJ1_JOB034_REMOVED";

    ~AbRipJobStructure() override;

    // Lists the job as waiting for its RIP, then queues the request.
    void requestMethods() override;
    // Announces the operator's cancel and cancels the request; false once the job has ended.
    bool cancelMethods() override;

protected:
    AbRipJobStructure(int printerNo, JobKey key, std::shared_ptr<jobstore::JobDir> job,
                      std::shared_ptr<jobstore::LayoutDir> layout);

    // Whether the request is the kind's RIP request (its class or a subclass of it).
    virtual bool _isRipRequest(const AbMethodRequest &request) const = 0;

    bool _startMethod(AbMethodRequest &request) override;
    bool _finishMethod(AbMethodRequest &request) override;
    int _succeed() override;
    int _failed() override;
    int _canceled() override;
    int _retryOver() override;
    bool _cancelMethods() override;
    // Cancelled while the request never ran: out of the displays, "removed", and standing by
    // again (cancelled when the request had started).
    void _removed() override;
    void _removeJob() override;
    void _disposeJob() override;
    void _endJob(int result) override;

    void _showJobInfo(const char *key);
    void _changeJobStatus(int status);
    // The job enters the printer's executing list, waiting for its RIP.
    void _addJob();
    // The start and finish of the RIP request.
    bool _startRip();
    bool _finishRip(AbMethodRequest &request);

    // Null once the structure is disposed.
    std::shared_ptr<jobstore::JobDir> i_dirJob;
    std::shared_ptr<jobstore::LayoutDir> i_dirLay;
    int i_idxMethod = 0;
    jobstore::AbEditableDirControler *i_ctlrDir = nullptr;
    jobmodel::XmlRip *i_infRip = nullptr;
};

} // namespace kelp::engine
