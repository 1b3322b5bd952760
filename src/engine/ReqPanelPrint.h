// One pass of a paneled job: its panels or seals cut from the page.
// Runs on the printer's print channel; owned as every request (AbMethodRequest).
#pragma once

#include "engine/AbPrintJobRequest.h"

namespace kelp::jobstore {
class LocationPanel;
}

namespace kelp::engine {

class ReqPanelPrint final : public AbPrintJobRequest {
public:
    // "{0}": the layout's folder name.
    static constexpr const char *PROGRESS_KEY = "PanelPrn{0}";

    ReqPanelPrint(int printerNo, const std::shared_ptr<AbJobStructure> &structure,
                  std::shared_ptr<AbMethodRequest> previous,
                  std::unique_ptr<foundation::CommandPrint> wrapper,
                  std::shared_ptr<jobstore::LayoutDir> layout,
                  std::shared_ptr<jobstore::LocationPanel> view, Port port, int curPrint,
                  int nPrints);
    ~ReqPanelPrint() override;

    std::shared_ptr<jobstore::LocationPanel> getLocationInfo() const { return i_lctnPanel; }

protected:
    int _runPrint(foundation::CommandPrint &command, const settings::XmlEnv &env,
                  jobmodel::XmlPrint &print, foundation::IfOutPortProperty &port) override;
    QString _getProgressKey() const override;

    std::shared_ptr<jobstore::LocationPanel> i_lctnPanel;
};

} // namespace kelp::engine
