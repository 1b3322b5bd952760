// Position of one placed tile (column and row from 1) of a tiled job, from the tile's own
// layout offset. Without a tile number every position is (0, 0). Owned by its painter; GUI
// thread.
#pragma once

#include "layout/AbJobAffineMove.h"

#include <QtCore/QPoint>

#include <optional>

namespace kelp::layout {

class JobAffineMoveTile final : public AbJobAffineMove {
public:
    JobAffineMoveTile(JobPtr job, const jobmodel::AbXmlArea *area);
    void setTileNumber(const std::optional<QPoint> &tile) { i_ptTileNm = tile; }
    std::optional<QPoint> getTileNumber() const { return i_ptTileNm; }

    foundation::PtDouble getOriginalTilePosition(const gui::StrategicCanvas &viewer) const;
    foundation::PtDouble getExtendPosition(const gui::StrategicCanvas &viewer) const;

protected:
    foundation::PtDouble _getDrawImagePosition(const gui::StrategicCanvas &viewer) const override;
    bool _hasUnit() const override { return i_ptTileNm.has_value(); }
    foundation::DimDouble _getUnitSize() const override;
    foundation::PtDouble _getLayoutOffset() const override;
    foundation::DimDouble _getPolicySize() const override;
    double _getCentering() const override;
    foundation::DimDouble _getCutlineSize() const override;
    foundation::PtDouble _getCutlineExtra() const override;
    foundation::DimDouble _getDrawImageSize() const override;
    foundation::PtDouble _getDrawImageExtra() const override;

private:
    std::optional<QPoint> i_ptTileNm;
};

} // namespace kelp::layout
