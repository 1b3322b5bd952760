// One pass of a job-layer layout: the layout's jobs printed as layers one over another; it
// keeps the free placement's progress key.
// Runs on the printer's print channel; owned as every request (AbMethodRequest).
#pragma once

#include "engine/ReqAnywherePrint.h"

namespace kelp::engine {

class ReqJobLayerPrint final : public ReqAnywherePrint {
public:
    ReqJobLayerPrint(int printerNo, const std::shared_ptr<AbJobStructure> &structure,
                     std::shared_ptr<AbMethodRequest> previous,
                     std::unique_ptr<foundation::CommandPrint> wrapper,
                     std::shared_ptr<jobstore::LayoutDir> layout,
                     std::shared_ptr<jobstore::LocationJobs> view, Port port, int curPrint,
                     int nPrints);
    ~ReqJobLayerPrint() override;

protected:
    int _runPrint(foundation::CommandPrint &command, const settings::XmlEnv &env,
                  jobmodel::XmlPrint &print, foundation::IfOutPortProperty &port) override;
};

} // namespace kelp::engine
