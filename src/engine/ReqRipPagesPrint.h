// One pass of a RIP-separated layout printed page by page (a RIP-pages view).
// Runs on the printer's print channel; owned as every request (AbMethodRequest).
#pragma once

#include "engine/AbPrintJobRequest.h"

namespace kelp::jobstore {
class LocationPages;
}

namespace kelp::engine {

class ReqRipPagesPrint final : public AbPrintJobRequest {
public:
    // "{0}": the layout's folder name.
    static constexpr const char *PROGRESS_KEY = "RipPagesPrn{0}";

    ReqRipPagesPrint(int printerNo, const std::shared_ptr<AbJobStructure> &structure,
                     std::shared_ptr<AbMethodRequest> previous,
                     std::unique_ptr<foundation::CommandPrint> wrapper,
                     std::shared_ptr<jobstore::LayoutDir> layout,
                     std::shared_ptr<jobstore::LocationPages> view, Port port, int curPrint,
                     int nPrints);
    ~ReqRipPagesPrint() override;

    std::shared_ptr<jobstore::LocationPages> getLocationInfo() const { return i_lctnPages; }

protected:
    int _runPrint(foundation::CommandPrint &command, const settings::XmlEnv &env,
                  jobmodel::XmlPrint &print, foundation::IfOutPortProperty &port) override;
    QString _getProgressKey() const override;

    std::shared_ptr<jobstore::LocationPages> i_lctnPages;
};

} // namespace kelp::engine
