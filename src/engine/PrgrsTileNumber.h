// The header row of one tile in a tiled job's progress view: the tile number alone, under a
// separator. Owned as every progress content (AbProgressContent).
#pragma once

#include "engine/AbProgressContent.h"

namespace kelp::engine {

class PrgrsTileNumber final : public AbProgressContent {
public:
    // tile: x the column, y the row.
    explicit PrgrsTileNumber(const QPoint &tile)
        : AbProgressContent(true,
                            Look{QString(), std::nullopt, false, Counter::NONE, false, tile, false})
    {
    }
};

} // namespace kelp::engine
