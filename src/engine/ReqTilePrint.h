// One pass of one tile of a tiled job, sent from the tile's existing RIP data. The passes of one
// tile share that tile's line; different tiles have lines of their own.
// Runs on the printer's print channel; owned as every request (AbMethodRequest).
#pragma once

#include "engine/AbTilePrintJobRequest.h"

#include <QtCore/QList>
#include <QtCore/QPoint>

namespace kelp::engine {

class ReqTilePrint final : public AbTilePrintJobRequest {
public:
    // "{0}": the tile's column, "{1}": its row.
    static constexpr const char *PROGRESS_KEY = "TilePrn{0}-{1}";

    // tile: x the column, y the row (from 1); tiles: the job's tiles in print order.
    ReqTilePrint(int printerNo, const std::shared_ptr<AbJobStructure> &structure,
                 std::shared_ptr<AbMethodRequest> previous,
                 std::unique_ptr<foundation::CommandPrint> wrapper,
                 std::shared_ptr<jobstore::LayoutDir> layout,
                 std::shared_ptr<jobstore::LocationTiles> tiles, Port port, int curPrint,
                 int nPrints, QPoint tile, QList<QPoint> tileList);
    ~ReqTilePrint() override;

    QList<QPoint> getTileNumbers() const { return i_ptTile_v; }
    QPoint getTileNumber() const { return i_ptTile; }

protected:
    int _runPrint(foundation::CommandPrint &command, const settings::XmlEnv &env,
                  jobmodel::XmlPrint &print, foundation::IfOutPortProperty &port) override;
    QString _getProgressKey() const override;

private:
    QPoint i_ptTile;
    QList<QPoint> i_ptTile_v;
};

} // namespace kelp::engine
