// The tiles of a tiled job printed from their RIP data, tile by tile, every pass of a tile
// before the next tile. Every failure shows the tile print error; the RIP data is never removed.
// Owned as every structure (AbJobStructure).
#pragma once

#include "engine/AbTilePrintJobStructure.h"
#include "engine/ReqTilePrint.h"

namespace kelp::engine {

class StrctTilePrintOnly final : public AbTilePrintJobStructure {
public:
    StrctTilePrintOnly(int printerNo, JobKey key, std::shared_ptr<jobstore::JobDir> job,
                       std::shared_ptr<jobstore::LayoutDir> layout)
        : AbTilePrintJobStructure(printerNo, key, std::move(job), std::move(layout))
    {
    }

protected:
    bool _isTileHeaderRequest(const AbMethodRequest &request) const override
    {
        return dynamic_cast<const ReqTilePrint *>(&request) != nullptr;
    }
    QString _getErrorKey(const AbMethodRequest &) const override
    {
        return QString::fromLatin1(MSG_TILE_CMD_ERR);
    }
};

} // namespace kelp::engine
