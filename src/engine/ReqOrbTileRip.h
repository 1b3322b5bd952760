// The RIP of one tile of a tiled job into the tile's own RIP document ("TileInfo_NN_NN.xml").
// Runs on the printer's RIP channel; owned as every request (AbMethodRequest).
#pragma once

#include "engine/AbTileJobRequest.h"

namespace kelp::engine {

class ReqOrbTileRip final : public AbTileJobRequest {
public:
    // "{0}" the tile's column, "{1}" its row.
    static constexpr const char *PROGRESS_KEY = "OrbTileRIP{0}-{1}";

    ReqOrbTileRip(int printerNo, const std::shared_ptr<AbJobStructure> &structure,
                  std::shared_ptr<AbMethodRequest> previous,
                  std::unique_ptr<foundation::OrbRip> wrapper,
                  std::shared_ptr<jobstore::LayoutDir> layout,
                  std::shared_ptr<jobstore::JobDir> job, const QPoint &tile, QList<QPoint> tiles);
    ~ReqOrbTileRip() override;

protected:
    int _runEngine(foundation::OrbRip &orb, const settings::XmlEnv &env, jobmodel::XmlSpool &spool,
                   jobmodel::XmlRip &rip, jobmodel::XmlPrint &print,
                   jobmodel::XmlEdit &edit) override;
    void _initProgressContents() override;
    QString _getProgressKey() const override;
};

} // namespace kelp::engine
