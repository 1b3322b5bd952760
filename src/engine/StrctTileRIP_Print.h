// The tiles of a tiled job rasterised, then printed, tile by tile: per tile its RIP request
// when it has no RIP data yet, then one print of its data per pass.
// Owned as every structure (AbJobStructure).
#pragma once

#include "engine/AbTilePrintJobStructure.h"
#include "engine/ReqOrbTileRip.h"
#include "engine/ReqTilePrint.h"

namespace kelp::engine {

class StrctTileRIP_Print : public AbTilePrintJobStructure {
protected:
    using AbTilePrintJobStructure::AbTilePrintJobStructure;

    bool _isTileHeaderRequest(const AbMethodRequest &request) const override
    {
        return dynamic_cast<const ReqOrbTileRip *>(&request) != nullptr ||
               dynamic_cast<const ReqTilePrint *>(&request) != nullptr;
    }
};

} // namespace kelp::engine
