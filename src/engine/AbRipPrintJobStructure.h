// The base of the executing forms that RIP a layout's jobs and print the layout in one chain:
// first one RIP request per job, then one print request per pass. It moves each job through
// its RIP stages as its own RIP request reports, records the RIP time in that job's RIP
// document, and at the end drops the RIP data of the job whose RIP failed or was cancelled
// (a failed or cancelled print keeps all RIP data, so the layout can be printed again). The
// print side is AbPrintJobStructure's. Owned as every structure (AbJobStructure).
#pragma once

#include "engine/AbPrintJobStructure.h"

namespace kelp::engine {

class AbRipPrintJobStructure : public AbPrintJobStructure {
public:
    static constexpr const char *MSG_RIP_START = "IJ1_JOB040_RIP_START";
    static constexpr const char *MSG_RIP_FINISH = "IJ1_JOB041_RIP_FINISH";
    static constexpr const char *MSG_RIP_ERR = "EJ1_JOB042_RIP_ERR";

    ~AbRipPrintJobStructure() override;

protected:
    AbRipPrintJobStructure(int printerNo, JobKey key, std::shared_ptr<jobstore::LayoutDir> layout);

    // Whether the request is the kind's RIP request (its class or a subclass of it).
    virtual bool _isRipRequest(const AbMethodRequest &request) const = 0;
    // The job folder a RIP step works on; null for other steps.
    virtual std::shared_ptr<jobstore::JobDir> _getJobDir(const AbMethodRequest &request) const;

    bool _startMethod(AbMethodRequest &request) override;
    bool _finishMethod(AbMethodRequest &request) override;
    // A job's RIP starts: that job reading, the job's message.
    bool _startRip(AbMethodRequest &request);
    // A job's RIP succeeded: its RIP time (not saved yet), that job waiting for the print.
    bool _finishRip(AbMethodRequest &request);
    // The cancel or error message by the reporting step, and the RIP data of a job whose RIP
    // step ended the layout.
    void _endJob(int result) override;
    // Every job waiting for its RIP, on the printer's executing list.
    void _addJobs() override;
    // Files a file-name line for the job of a RIP step right ahead of that step's own lines
    // (free placement and job layer, from _beforeQueue); consecutive RIP steps of one input
    // file share one line.
    void _addFileNameLine(const AbMethodRequest &request);

    void _showJobInfo(const AbMethodRequest &request, const char *key);
    void _setTimeRIP(const AbMethodRequest &request, std::int64_t time);
    void _changeJobStatus(const AbMethodRequest &request, int status);

private:
    // The input file of the last file-name line filed.
    QString i_sLastInputPath;
};

} // namespace kelp::engine
