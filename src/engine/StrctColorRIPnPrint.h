// The executing form of a colour job that the engine rasterises and prints in one pass, as many
// times as its cycle count says: one RIP-and-print request per pass, chained. Each pass moves
// the layout's job to reading, records its RIP-and-print time in the job's RIP document and is
// reported with its number; the layout-wide steps (saving the documents, the end statuses, the
// delete flags after a success) are AbPrintJobStructure's. A job that ends failed or cancelled
// loses the RIP data of its passes, and so does one whose record cannot be saved, which
// therefore ends failed. Owned as every structure (AbJobStructure).
#pragma once

#include "engine/AbRipPrintJobStructure.h"

namespace kelp::engine {

class StrctColorRIPnPrint : public AbRipPrintJobStructure {
public:
    static constexpr const char *MSG_RIPnPRN_START = "IJ2_JOB060_RIPnPRN_START";
    static constexpr const char *MSG_RIPnPRN_FINISH = "IJ2_JOB061_RIPnPRN_FINISH";
    static constexpr const char *MSG_RIPnPRN_ERR = "EJ2_JOB062_RIPnPRN_ERR";

    ~StrctColorRIPnPrint() override;

protected:
    StrctColorRIPnPrint(int printerNo, JobKey key, std::shared_ptr<jobstore::LayoutDir> layout);

    // The passes are neither a RIP of their own nor a print of RIP data.
    bool _isRipRequest(const AbMethodRequest &) const override { return false; }
    bool _isPrintRequest(const AbMethodRequest &) const override { return false; }
    // Whether the request is a RIP-and-print pass of this kind (its class or a subclass).
    virtual bool _isRipPrintRequest(const AbMethodRequest &request) const;

    bool _startMethod(AbMethodRequest &request) override;
    bool _finishMethod(AbMethodRequest &request) override;
    int _succeed() override;
    void _endJob(int result) override;

    // A pass starts: the jobs are read, and the pass is announced with its number.
    bool _startColorRipPrint();
    // A pass succeeded: its time is recorded and announced, and the next pass number is taken.
    bool _finishColorRipPrint(AbMethodRequest &request);
};

} // namespace kelp::engine
