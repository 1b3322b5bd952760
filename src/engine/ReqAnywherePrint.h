// One pass of a free-placement layout: every job at its own place. Base of the job-layer print;
// the line has a separator when the pass follows the layout's RIP steps.
// Runs on the printer's print channel; owned as every request (AbMethodRequest).
#pragma once

#include "engine/AbPrintJobRequest.h"

namespace kelp::jobstore {
class LocationJobs;
}

namespace kelp::engine {

class ReqAnywherePrint : public AbPrintJobRequest {
public:
    // "{0}": the layout's folder name.
    static constexpr const char *PROGRESS_KEY = "AnywherePrn{0}";

    ReqAnywherePrint(int printerNo, const std::shared_ptr<AbJobStructure> &structure,
                     std::shared_ptr<AbMethodRequest> previous,
                     std::unique_ptr<foundation::CommandPrint> wrapper,
                     std::shared_ptr<jobstore::LayoutDir> layout,
                     std::shared_ptr<jobstore::LocationJobs> view, Port port, int curPrint,
                     int nPrints);
    ~ReqAnywherePrint() override;

    std::shared_ptr<jobstore::LocationJobs> getLocationInfo() const { return i_lctnJobs; }

protected:
    // For the layer print that derives from it: the same view, a layer-print line.
    ReqAnywherePrint(int printerNo, const std::shared_ptr<AbJobStructure> &structure,
                     std::shared_ptr<AbMethodRequest> previous,
                     std::unique_ptr<foundation::CommandPrint> wrapper,
                     std::shared_ptr<jobstore::LayoutDir> layout,
                     std::shared_ptr<jobstore::LocationJobs> view, Port port, int curPrint,
                     int nPrints, Line line);

protected:
    int _runPrint(foundation::CommandPrint &command, const settings::XmlEnv &env,
                  jobmodel::XmlPrint &print, foundation::IfOutPortProperty &port) override;
    QString _getProgressKey() const override;

    std::shared_ptr<jobstore::LocationJobs> i_lctnJobs;
};

} // namespace kelp::engine
