// The executing form of a colour job that the engine rasterises and prints in one pass, as many
// times as its cycle count says: one RIP-and-print request per pass, chained. Moves the job of
// the layout through its stages, records the RIP-and-print time of each pass in the job's RIP
// document and saves it at the end, reports each pass with its number, drops the RIP data of a
// job that ends failed or cancelled, and applies the environment's delete flags after a
// success. Owned as every structure (AbJobStructure); reports and cancels of one job are
// handled under its monitor, one at a time.
#pragma once

#include "engine/AbJobStructure.h"

#include <QtCore/QList>

#include <memory>

namespace kelp::jobstore {
class AbEditableDirControler;
class JobDir;
class LayoutDir;
} // namespace kelp::jobstore

namespace kelp::engine {

class StrctColorRIPnPrint : public AbJobStructure {
public:
    static constexpr const char *MSG_RIPnPRN_START = "IJ2_JOB060_RIPnPRN_START";
    static constexpr const char *MSG_RIPnPRN_FINISH = "IJ2_JOB061_RIPnPRN_FINISH";
    static constexpr const char *MSG_RIPnPRN_ERR = "EJ2_JOB062_RIPnPRN_ERR";
    static constexpr const char *MSG_CANCELED = "IJ2_JOB033_CANCELED";
    static constexpr const char *MSG_CANCEL_DETECT = "IJ2_JOB032_CANCEL_DETECT";
    static constexpr const char *MSG_REMOVED = "IJ1_JOB034_REMOVED";

    ~StrctColorRIPnPrint() override;

    // Lists the layout's jobs as waiting for their RIP, then queues the passes.
    void requestMethods() override;
    // Announces the operator's cancel and cancels the passes; false once the job has ended.
    bool cancelMethods() override;

protected:
    StrctColorRIPnPrint(int printerNo, JobKey key, std::shared_ptr<jobstore::LayoutDir> layout);

    bool _startMethod(AbMethodRequest &request) override;
    bool _finishMethod(AbMethodRequest &request) override;
    int _succeed() override;
    int _failed() override;
    int _canceled() override;
    int _retryOver() override;
    bool _cancelMethods() override;
    // Cancelled while no pass ran: out of the displays, "removed", and standing by again
    // (cancelled when a pass had started).
    void _removed() override;
    void _removeJob() override;
    void _disposeJob() override;
    void _endJob(int result) override;

    // A pass starts: the jobs are read, and the pass is announced with its number.
    bool _startColorRipPrint();
    // A pass succeeded: its time is recorded and announced, and the next pass number is taken.
    bool _finishColorRipPrint(AbMethodRequest &request);

    // Steps on every job of the layout, in layout order.
    void _changeJobsStatus(int status);
    // The message of the key with the jobs' input names joined by ", " and the pass number.
    void _showJobsInfo(const char *key);
    void _setTimeRIPnPrn(std::int64_t timeMs);
    // Saves every job's RIP document, going on after a failed save; true when all were saved.
    bool _updateRipInfo();
    void _addJobs();

    // The layout's jobs in the order of its positions.
    QList<std::shared_ptr<jobstore::JobDir>> i_dirJob_l;
    // Null once the structure is disposed.
    std::shared_ptr<jobstore::LayoutDir> i_dirLay;
    int i_idxMethod = 0;
    jobstore::AbEditableDirControler *i_ctlrDir = nullptr;
    // The pass running or last started, from 1.
    int i_cntCycle = 1;
};

} // namespace kelp::engine
