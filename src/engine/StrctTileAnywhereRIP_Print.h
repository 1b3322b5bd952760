// A tiled job whose tiles are placed freely, rasterised and then printed: a RIP request for each
// tile without RIP data, then one print of all tiles per pass.
// Owned as every structure (AbJobStructure).
#pragma once

#include "engine/AbTilePrintJobStructure.h"
#include "engine/ReqOrbTileRip.h"

namespace kelp::engine {

class StrctTileAnywhereRIP_Print : public AbTilePrintJobStructure {
protected:
    using AbTilePrintJobStructure::AbTilePrintJobStructure;

    bool _isTileHeaderRequest(const AbMethodRequest &request) const override
    {
        return dynamic_cast<const ReqOrbTileRip *>(&request) != nullptr;
    }
};

} // namespace kelp::engine
