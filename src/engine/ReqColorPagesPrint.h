// One pass of a colour layout printed page by page. Base of the page-layer print.
// Runs on the printer's print channel; owned as every request (AbMethodRequest).
#pragma once

#include "engine/AbPrintJobRequest.h"

namespace kelp::jobstore {
class LocationPages;
}

namespace kelp::engine {

class ReqColorPagesPrint : public AbPrintJobRequest {
public:
    // "{0}": the layout's folder name.
    static constexpr const char *PROGRESS_KEY = "ColorPagesPrn{0}";

    ReqColorPagesPrint(int printerNo, const std::shared_ptr<AbJobStructure> &structure,
                       std::shared_ptr<AbMethodRequest> previous,
                       std::unique_ptr<foundation::CommandPrint> wrapper,
                       std::shared_ptr<jobstore::LayoutDir> layout,
                       std::shared_ptr<jobstore::LocationPages> view, Port port, int curPrint,
                       int nPrints);
    ~ReqColorPagesPrint() override;

    std::shared_ptr<jobstore::LocationPages> getLocationInfo() const { return i_lctnPages; }

protected:
    // For the layer print that derives from it: the same view, a layer-print line.
    ReqColorPagesPrint(int printerNo, const std::shared_ptr<AbJobStructure> &structure,
                       std::shared_ptr<AbMethodRequest> previous,
                       std::unique_ptr<foundation::CommandPrint> wrapper,
                       std::shared_ptr<jobstore::LayoutDir> layout,
                       std::shared_ptr<jobstore::LocationPages> view, Port port, int curPrint,
                       int nPrints, Line line);

protected:
    int _runPrint(foundation::CommandPrint &command, const settings::XmlEnv &env,
                  jobmodel::XmlPrint &print, foundation::IfOutPortProperty &port) override;
    QString _getProgressKey() const override;

    std::shared_ptr<jobstore::LocationPages> i_lctnPages;
};

} // namespace kelp::engine
