// One pass of a white or special-plate RIP-and-print job: the engine generates the job's plates
// and prints them in one operation, laid as the plate view (white or special) says. Everything
// but the engine operation is that of the colour pass.
// Runs on the printer's RIP-and-print channel; owned as every request (AbMethodRequest).
#pragma once

#include "engine/ReqOrbColorRipPrint.h"

namespace kelp::engine {

class ReqOrbWhiteGenerateRipPrint final : public ReqOrbColorRipPrint {
public:
    // plates: a LocationWhites or a LocationSpecials.
    ReqOrbWhiteGenerateRipPrint(int printerNo, const std::shared_ptr<AbJobStructure> &structure,
                                std::shared_ptr<AbMethodRequest> previous,
                                std::unique_ptr<foundation::OrbRip> wrapper,
                                std::shared_ptr<jobstore::LayoutDir> layout,
                                std::shared_ptr<jobstore::JobDir> job,
                                std::shared_ptr<jobstore::LocationPages> plates,
                                std::shared_ptr<settings::AbPropOutPort> port);
    ~ReqOrbWhiteGenerateRipPrint() override;

protected:
    int _runRipPrint(foundation::OrbRip &orb, const settings::XmlEnv &env,
                     jobmodel::XmlSpool &spool, jobmodel::XmlPrint &print, jobmodel::XmlEdit &edit,
                     jobstore::LocationPages &plates, settings::AbPropOutPort &port) override;
};

} // namespace kelp::engine
