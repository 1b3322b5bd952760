// One pass of a RIP-and-print job: the engine rasterises the job and sends the result straight
// to the printer's port in one operation, placed as the layout's page view says. The printer
// counts as printing from the pass's start to its finish. Every pass of a job is a request of
// its own with its own engine wrapper and progress lines; the passes share the view and port.
// Runs on the printer's RIP-and-print channel; owned as every request (AbMethodRequest).
#pragma once

#include "engine/AbRipJobRequest.h"

namespace kelp::jobstore {
class LocationPages;
}

namespace kelp::settings {
class AbPropOutPort;
}

namespace kelp::engine {

class ReqOrbColorRipPrint : public AbRipJobRequest {
public:
    // "{0}": the job's folder name.
    static constexpr const char *PROGRESS_KEY = "OrbColorRIPnPrn{0}";

    ReqOrbColorRipPrint(int printerNo, const std::shared_ptr<AbJobStructure> &structure,
                        std::shared_ptr<AbMethodRequest> previous,
                        std::unique_ptr<foundation::OrbRip> wrapper,
                        std::shared_ptr<jobstore::LayoutDir> layout,
                        std::shared_ptr<jobstore::JobDir> job,
                        std::shared_ptr<jobstore::LocationPages> pages,
                        std::shared_ptr<settings::AbPropOutPort> port);
    ~ReqOrbColorRipPrint() override;

    StepKind queryStepKind() const override { return StepKind::RIP_PRINT; }
    QString queryProcessLiteralKey() const override;

protected:
    // The RIP document stays the job's; the one-pass operation records into the view instead.
    int _runEngine(foundation::OrbRip &orb, const settings::XmlEnv &env, jobmodel::XmlSpool &spool,
                   jobmodel::XmlRip &rip, jobmodel::XmlPrint &print,
                   jobmodel::XmlEdit &edit) override;
    // The engine operation of the pass with the view and port it was built with.
    virtual int _runRipPrint(foundation::OrbRip &orb, const settings::XmlEnv &env,
                             jobmodel::XmlSpool &spool, jobmodel::XmlPrint &print,
                             jobmodel::XmlEdit &edit, jobstore::LocationPages &pages,
                             settings::AbPropOutPort &port);
    int _getRenderStatus() const override;
    std::shared_ptr<AbProgressContent> _createRenderLine(bool countPages) const override;
    QString _getProgressKey() const override;

    std::shared_ptr<jobstore::LocationPages> i_lctnPages;
    std::shared_ptr<settings::AbPropOutPort> i_propPort;
};

} // namespace kelp::engine
