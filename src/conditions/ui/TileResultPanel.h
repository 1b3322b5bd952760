// The RIP result of one tile of a tiled job, fed with the tile's own RIP information: tile
// number, ink use scaled by layers only, times and data size. GUI thread only; owned by the
// RIP-result tab.
#pragma once

#include "conditions/ui/AbResultPanel.h"

#include <QtCore/QPoint>

namespace kelp::conditions {

class TileResultPanel : public AbResultPanel {
    Q_OBJECT

public:
    // tile: column (scan) and row (feed) number of the tile.
    TileResultPanel(const QString &key, std::shared_ptr<const settings::AbPropModel> model,
                    const QPoint &tile);
    ~TileResultPanel() override;

    int getTileScan() const { return i_ptTile.x(); }
    int getTileFeed() const { return i_ptTile.y(); }
    QPoint getTileNumber() const { return i_ptTile; }

protected:
    QString _titleLabelKey() const override { return QStringLiteral("lb___c843"); }
    QString _titleFieldKey() const override { return QStringLiteral("xf____843"); }
    void _dispTitle() override;
    double _inkFactor() const override;
    void _dispCmdPrnTime() override;

    QPoint i_ptTile;
};

} // namespace kelp::conditions
