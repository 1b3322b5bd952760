// The base of the requests that rasterise one tile of a tiled job: a RIP request that knows its
// tile (x the column, y the row, from 1) and the tile list it was built with. Its two progress
// lines are a reading line and a second line (rendering, or RIP and print) that starts once the
// reading has reached its end; the job's status is the tile structure's business.
// Runs on the channel the step kind names; owned as every request (AbMethodRequest).
#pragma once

#include "engine/AbRipJobRequest.h"

#include <QtCore/QList>
#include <QtCore/QPoint>

namespace kelp::engine {

class AbTileJobRequest : public AbRipJobRequest {
public:
    ~AbTileJobRequest() override;

    const QList<QPoint> &getTileNumbers() const { return i_ptTile_v; }
    const QPoint &getTileNumber() const { return i_ptTile; }

    // Reading percent; a report of 100 or more also starts the second line, on every report.
    void notifyReadPercentChanged(int percent) override;
    void notifyPercentChanged(int percent) override;
    // Pages do not apply to one tile.
    void notifyPageChanged(int page) override;

    // "{0}" the column and "{1}" the row. The separator keeps tile (1, 11) apart from (11, 1).
    static QString formatTileKey(const char *pattern, const QPoint &tile);

protected:
    AbTileJobRequest(int printerNo, const std::shared_ptr<AbJobStructure> &structure,
                     std::shared_ptr<AbMethodRequest> previous,
                     std::unique_ptr<foundation::OrbRip> wrapper,
                     std::shared_ptr<jobstore::LayoutDir> layout,
                     std::shared_ptr<jobstore::JobDir> job, const QPoint &tile,
                     QList<QPoint> tiles);

    // Whether a later request of this request's structure RIPs a tile of the job too (the
    // engine keeps the page it rendered for it).
    bool _isTileRipFollowing() const;

    void _setStart() override;
    // The reading line stays where the engine left it.
    int _setFinish(int result) override;

    // The lines this request reports to; set by the concrete class (or taken over at start).
    std::shared_ptr<AbProgressContent> i_ctntRead;
    std::shared_ptr<AbProgressContent> i_ctntSecond;
    QPoint i_ptTile;
    QList<QPoint> i_ptTile_v;
};

} // namespace kelp::engine
