// One pass of the white or special-colour plates of a job printed as layers (a white or
// special view); it keeps the colour pages' progress key.
// Runs on the printer's print channel; owned as every request (AbMethodRequest).
#pragma once

#include "engine/ReqColorPagesPrint.h"

namespace kelp::engine {

class ReqPageLayerPrint final : public ReqColorPagesPrint {
public:
    ReqPageLayerPrint(int printerNo, const std::shared_ptr<AbJobStructure> &structure,
                      std::shared_ptr<AbMethodRequest> previous,
                      std::unique_ptr<foundation::CommandPrint> wrapper,
                      std::shared_ptr<jobstore::LayoutDir> layout,
                      std::shared_ptr<jobstore::LocationPages> view, Port port, int curPrint,
                      int nPrints);
    ~ReqPageLayerPrint() override;

protected:
    int _runPrint(foundation::CommandPrint &command, const settings::XmlEnv &env,
                  jobmodel::XmlPrint &print, foundation::IfOutPortProperty &port) override;
};

} // namespace kelp::engine
