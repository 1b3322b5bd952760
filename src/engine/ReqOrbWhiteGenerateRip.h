// Generation of a job's white or special-colour plates: a colour RIP whose rendering line counts
// the plates made (the colour plate, the special plate, and a clear plate when composed).
// Runs on the printer's RIP channel; owned as every request (AbMethodRequest).
#pragma once

#include "engine/ReqOrbColorRip.h"

namespace kelp::engine {

class ReqOrbWhiteGenerateRip final : public ReqOrbColorRip {
public:
    ReqOrbWhiteGenerateRip(int printerNo, const std::shared_ptr<AbJobStructure> &structure,
                           std::shared_ptr<AbMethodRequest> previous,
                           std::unique_ptr<foundation::OrbRip> wrapper,
                           std::shared_ptr<jobstore::LayoutDir> layout,
                           std::shared_ptr<jobstore::JobDir> job);
    ~ReqOrbWhiteGenerateRip() override;

protected:
    int _runEngine(foundation::OrbRip &orb, const settings::XmlEnv &env, jobmodel::XmlSpool &spool,
                   jobmodel::XmlRip &rip, jobmodel::XmlPrint &print,
                   jobmodel::XmlEdit &edit) override;
    std::optional<int> _getRenderPages() const override;
};

} // namespace kelp::engine
