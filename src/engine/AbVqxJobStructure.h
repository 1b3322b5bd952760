// The executing form of a printer-command job: one print request per pass sends the job's
// command file unchanged. It marks the job waiting when queued, shows the printing stage and the
// pass at each pass start, records the print time in the job's command-file document and saves
// it once at the end, removes the job after a success when the environment says so, releases the
// job folder object and tells the job controller. Owned as every structure (AbJobStructure);
// reports and cancels are handled under its monitor.
#pragma once

#include "engine/AbJobStructure.h"

#include <memory>

namespace kelp::jobmodel {
class XmlVqx;
}

namespace kelp::jobstore {
class AbDirControler;
class JobDir;
} // namespace kelp::jobstore

namespace kelp::engine {

class AbVqxJobStructure : public AbJobStructure {
public:
    static constexpr const char *MSG_PRN_START = "IJ2_JOB070_PRN_START";
    static constexpr const char *MSG_PRN_FINISH = "IJ2_JOB071_PRN_FINISH";
    static constexpr const char *MSG_PRN_ERR = "EJ2_JOB072_PRN_ERR";
    static constexpr const char *MSG_CANCEL_DETECT = "IJ2_JOB032_CANCEL_DETECT";
    static constexpr const char *MSG_CANCELED = "IJ2_JOB033_CANCELED";
    static constexpr const char *MSG_REMOVED = "IJ1_JOB034_REMOVED";

    ~AbVqxJobStructure() override;

    // Lists the job as waiting for its print, then queues the passes.
    void requestMethods() override;
    bool cancelMethods() override;

protected:
    AbVqxJobStructure(int printerNo, JobKey key, std::shared_ptr<jobstore::JobDir> job);

    int _succeed() override;
    int _failed() override;
    int _canceled() override;
    int _retryOver() override;
    bool _cancelMethods() override;
    void _removed() override;
    void _removeJob() override;
    void _disposeJob() override;
    void _endJob(int result) override;

    // The message: {0} the job's name, {1} the current pass.
    void _showJobInfo(const char *key);
    void _changeJobStatus(int status);
    void _addJob();

    // Null once the structure has released it.
    std::shared_ptr<jobstore::JobDir> i_dirJob;
    int i_idxMethod = 0;
    jobstore::AbDirControler *i_ctlrDir = nullptr;
    jobmodel::XmlVqx *i_infVqx = nullptr;
    int i_cntCycle = 1;
};

} // namespace kelp::engine
