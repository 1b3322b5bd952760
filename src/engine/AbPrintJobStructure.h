// The base of the executing forms of a layout that is printed: the layout, its jobs in layout
// order, the steps that act on every job of the layout at once, and the pass counter. A print
// structure marks the jobs waiting when it is queued, moves them through the printing stage at
// each pass start, records each pass's print time in every job's RIP document, saves the RIP
// documents at the end, reports every stage naming all the layout's jobs and the pass, and
// applies the environment's delete flags after a success. The print-only kinds derive from it
// directly, the RIP-then-print kinds through AbRipPrintJobStructure. Owned as every structure
// (AbJobStructure); reports and cancels of one layout are handled under its monitor.
#pragma once

#include "engine/AbJobStructure.h"

#include <QtCore/QStringList>

#include <cstdint>
#include <memory>
#include <vector>

namespace kelp::jobstore {
class AbEditableDirControler;
class JobDir;
class LayoutDir;
} // namespace kelp::jobstore

namespace kelp::engine {

class AbPrintJobStructure : public AbJobStructure {
public:
    static constexpr const char *MSG_CANCEL_DETECT = "IJ2_JOB032_CANCEL_DETECT";
    static constexpr const char *MSG_CANCELED = "IJ2_JOB033_CANCELED";
    static constexpr const char *MSG_REMOVED = "IJ1_JOB034_REMOVED";
    static constexpr const char *MSG_CMD_START = "IJ2_JOB050_CMD_START";
    static constexpr const char *MSG_CMD_FINISH = "IJ2_JOB051_CMD_FINISH";
    static constexpr const char *MSG_CMD_ERR = "EJ2_JOB052_CMD_ERR";
    static constexpr const char *MSG_LAYER_START = "IJ2_JOB130_LAYER_START";
    static constexpr const char *MSG_LAYER_FINISH = "IJ2_JOB131_LAYER_FINISH";
    static constexpr const char *MSG_LAYER_ERR = "EJ2_JOB132_LAYER_ERR";

    ~AbPrintJobStructure() override;

    // Lists the layout's jobs as waiting, then queues the requests.
    void requestMethods() override;
    // Announces the operator's cancel and cancels the passes; false once the layout has ended.
    bool cancelMethods() override;
    // Keeps the reporting request at hand for the end of the layout, which depends on it.
    void update(AbMethodRequest &request, const std::optional<int> &result) override;
    // The pass that runs or last started.
    int getCurrentCycle() const;

protected:
    // The start and finish messages of a print pass and the error of the layout.
    struct PrintKeys {
        const char *start;
        const char *finish;
        const char *error;
    };
    static constexpr PrintKeys CMD_KEYS{MSG_CMD_START, MSG_CMD_FINISH, MSG_CMD_ERR};
    static constexpr PrintKeys LAYER_KEYS{MSG_LAYER_START, MSG_LAYER_FINISH, MSG_LAYER_ERR};

    // Takes the layout's documents and its jobs (through the directory controller of the
    // layout's method), in the order of the layout's job positions.
    AbPrintJobStructure(int printerNo, JobKey key, std::shared_ptr<jobstore::LayoutDir> layout);

    // Whether the request is the kind's print request (its class or a subclass of it).
    virtual bool _isPrintRequest(const AbMethodRequest &request) const = 0;
    // The status of every job while a pass prints (the layout stage, or the layer stage).
    virtual int _getPrintStatus() const;
    virtual PrintKeys _getPrintKeys() const;

    bool _startMethod(AbMethodRequest &request) override;
    bool _finishMethod(AbMethodRequest &request) override;
    // A pass starts: every job printing, the start message.
    bool _startPrint();
    // A pass succeeded: its time in every RIP document, the finish message, the next pass.
    bool _finishPrint(AbMethodRequest &request);

    int _succeed() override;
    int _failed() override;
    int _canceled() override;
    int _retryOver() override;
    bool _cancelMethods() override;
    // Cancelled while no pass ran: off the executing list, "removed", and standing by again
    // (cancelled when a pass had started). The folder objects are kept.
    void _removed() override;
    void _removeJob() override;
    void _disposeJob() override;
    // Cancelled: the cancel message; any other end but success: the kind's error message.
    void _endJob(int result) override;

    // Saves every job's RIP document, going on after a failed save; true when all were saved.
    virtual bool _updateRipInfo();
    // The layout message: {0} the names of all the layout's jobs, {1} the current pass.
    virtual void _showJobsInfo(const char *key);
    virtual void _setTimeRIPnPrn(std::int64_t time);
    virtual void _setTimeCmdPrn(std::int64_t time);
    virtual void _removeJobs();
    // Delete flags after a success, then the folder objects are released.
    virtual void _disposeJobs();
    virtual void _changeJobsStatus(int status);
    virtual void _addJobs();
    // Every job of the layout in the status, on the printer's executing list.
    void _listJobs(int status);

    // The request whose start or finish is being handled; null outside update.
    AbMethodRequest *_getReportingRequest() const { return i_reqReport; }
    QStringList _getJobNames() const;

    std::vector<std::shared_ptr<jobstore::JobDir>> i_dirJob_l;
    // Null once the structure has released it.
    std::shared_ptr<jobstore::LayoutDir> i_dirLay;
    int i_idxMethod = 0;
    jobstore::AbEditableDirControler *i_ctlrDir = nullptr;
    int i_cntCycle = 1;

private:
    AbMethodRequest *i_reqReport = nullptr;
};

} // namespace kelp::engine
