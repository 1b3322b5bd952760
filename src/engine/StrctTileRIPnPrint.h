// The tiles of a tiled job rasterised and printed in one engine pass each: per tile one RIP and
// print request per pass, or (the optimised chain) one RIP and print followed by prints of the
// tile's new RIP data for the further passes. Owned as every structure (AbJobStructure).
#pragma once

#include "engine/AbTilePrintJobStructure.h"
#include "engine/ReqOrbTileRipPrint.h"

namespace kelp::engine {

class StrctTileRIPnPrint : public AbTilePrintJobStructure {
protected:
    using AbTilePrintJobStructure::AbTilePrintJobStructure;

    bool _isTileHeaderRequest(const AbMethodRequest &request) const override
    {
        return dynamic_cast<const ReqOrbTileRipPrint *>(&request) != nullptr;
    }
};

} // namespace kelp::engine
