// The RIP of one tile of a tiled job printed in the same engine pass: one request per pass of
// the tile. All passes of a tile share one pair of progress lines, made by pass 1 and taken
// over by each later pass when it starts, whose pass counter then moves to its pass.
// Runs on the printer's RIP-and-print channel; owned as every request (AbMethodRequest).
#pragma once

#include "engine/AbTileJobRequest.h"

namespace kelp::jobstore {
class LocationTiles;
}

namespace kelp::settings {
class AbPropOutPort;
}

namespace kelp::engine {

class ReqOrbTileRipPrint final : public AbTileJobRequest {
public:
    // "{0}" the tile's column, "{1}" its row: every tile has its own key, its passes share it.
    static constexpr const char *PROGRESS_KEY = "OrbTileRIPnPrn{0}-{1}";

    ReqOrbTileRipPrint(int printerNo, const std::shared_ptr<AbJobStructure> &structure,
                       std::shared_ptr<AbMethodRequest> previous,
                       std::unique_ptr<foundation::OrbRip> wrapper,
                       std::shared_ptr<jobstore::LayoutDir> layout,
                       std::shared_ptr<jobstore::JobDir> job,
                       std::shared_ptr<jobstore::LocationTiles> tiles,
                       std::shared_ptr<settings::AbPropOutPort> port, int pass, int passCount,
                       const QPoint &tile, QList<QPoint> tileList);
    ~ReqOrbTileRipPrint() override;

    // The pass equals the pass count.
    bool isLastPrint() const { return i_curPrint == i_nPrints; }
    int getCurrentPrint() const { return i_curPrint; }
    int getPrintCount() const { return i_nPrints; }
    StepKind queryStepKind() const override { return StepKind::RIP_PRINT; }
    QString queryProcessLiteralKey() const override;

protected:
    // The RIP document is kept for the structure; the engine works with the placement view.
    int _runEngine(foundation::OrbRip &orb, const settings::XmlEnv &env, jobmodel::XmlSpool &spool,
                   jobmodel::XmlRip &rip, jobmodel::XmlPrint &print,
                   jobmodel::XmlEdit &edit) override;
    void _initProgressContents() override;
    QString _getProgressKey() const override;
    void _setStart() override;

private:
    std::shared_ptr<jobstore::LocationTiles> i_lctnTiles;
    std::shared_ptr<settings::AbPropOutPort> i_propPort;
    int i_curPrint;
    int i_nPrints;
};

} // namespace kelp::engine
