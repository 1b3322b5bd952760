// One pass of a tiled job whose tiles are printed at their own free places, all in one pass;
// the line has a separator when the pass follows the job's tile RIP steps.
// Runs on the printer's print channel; owned as every request (AbMethodRequest).
#pragma once

#include "engine/AbTilePrintJobRequest.h"

namespace kelp::engine {

class ReqTileAnywherePrint final : public AbTilePrintJobRequest {
public:
    // "{0}": the layout's folder name.
    static constexpr const char *PROGRESS_KEY = "TileAnywherePrn{0}";

    ReqTileAnywherePrint(int printerNo, const std::shared_ptr<AbJobStructure> &structure,
                         std::shared_ptr<AbMethodRequest> previous,
                         std::unique_ptr<foundation::CommandPrint> wrapper,
                         std::shared_ptr<jobstore::LayoutDir> layout,
                         std::shared_ptr<jobstore::LocationTiles> tiles, Port port, int curPrint,
                         int nPrints);
    ~ReqTileAnywherePrint() override;

protected:
    int _runPrint(foundation::CommandPrint &command, const settings::XmlEnv &env,
                  jobmodel::XmlPrint &print, foundation::IfOutPortProperty &port) override;
    QString _getProgressKey() const override;
};

} // namespace kelp::engine
