// Colour RIP of one job: a colour job, a panel job, or one job of a free-placement or job-layer
// layout. A lone unpaneled job shows its pages on the rendering line; the others a bare bar.
// Runs on the printer's RIP channel; owned as every request (AbMethodRequest).
#pragma once

#include "engine/AbRipJobRequest.h"

namespace kelp::engine {

class ReqOrbColorRip : public AbRipJobRequest {
public:
    // "{0}": the job's folder name.
    static constexpr const char *PROGRESS_KEY = "OrbColorRIP{0}";

    ReqOrbColorRip(int printerNo, const std::shared_ptr<AbJobStructure> &structure,
                   std::shared_ptr<AbMethodRequest> previous,
                   std::unique_ptr<foundation::OrbRip> wrapper,
                   std::shared_ptr<jobstore::LayoutDir> layout,
                   std::shared_ptr<jobstore::JobDir> job);
    ~ReqOrbColorRip() override;

protected:
    int _runEngine(foundation::OrbRip &orb, const settings::XmlEnv &env, jobmodel::XmlSpool &spool,
                   jobmodel::XmlRip &rip, jobmodel::XmlPrint &print,
                   jobmodel::XmlEdit &edit) override;
    std::optional<int> _getRenderPages() const override;
    QString _getProgressKey() const override;
};

} // namespace kelp::engine
