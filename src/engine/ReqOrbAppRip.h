// RIP of one job of the application-separated method, its pages counted on the rendering line.
// Runs on the printer's RIP channel; owned as every request (AbMethodRequest).
#pragma once

#include "engine/AbRipJobRequest.h"

namespace kelp::engine {

class ReqOrbAppRip final : public AbRipJobRequest {
public:
    // "{0}": the job's folder name.
    static constexpr const char *PROGRESS_KEY = "OrbAppRIP{0}";

    ReqOrbAppRip(int printerNo, const std::shared_ptr<AbJobStructure> &structure,
                 std::shared_ptr<AbMethodRequest> previous,
                 std::unique_ptr<foundation::OrbRip> wrapper,
                 std::shared_ptr<jobstore::LayoutDir> layout,
                 std::shared_ptr<jobstore::JobDir> job);
    ~ReqOrbAppRip() override;

protected:
    int _runEngine(foundation::OrbRip &orb, const settings::XmlEnv &env, jobmodel::XmlSpool &spool,
                   jobmodel::XmlRip &rip, jobmodel::XmlPrint &print,
                   jobmodel::XmlEdit &edit) override;
    QString _getProgressKey() const override;
};

} // namespace kelp::engine
