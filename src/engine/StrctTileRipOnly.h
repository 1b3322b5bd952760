// The tile RIP of a tiled job without printing: one tile RIP request per tile that has no RIP
// data yet, each after the previous. Every failure shows the tile RIP error.
// Owned as every structure (AbJobStructure).
#pragma once

#include "engine/AbTileJobStructure.h"
#include "engine/ReqOrbTileRip.h"

namespace kelp::engine {

class StrctTileRipOnly : public AbTileJobStructure {
protected:
    using AbTileJobStructure::AbTileJobStructure;

    bool _isTileHeaderRequest(const AbMethodRequest &request) const override
    {
        return dynamic_cast<const ReqOrbTileRip *>(&request) != nullptr;
    }
    QString _getErrorKey(const AbMethodRequest &) const override
    {
        return QString::fromLatin1(MSG_TILE_RIP_ERR);
    }
};

} // namespace kelp::engine
