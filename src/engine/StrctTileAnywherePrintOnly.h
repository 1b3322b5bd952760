// A tiled job whose tiles are placed freely printed from their RIP data: all tiles in each
// pass. No tile header lines; every failure shows the free-placement print error.
// Owned as every structure (AbJobStructure).
#pragma once

#include "engine/AbTilePrintJobStructure.h"

namespace kelp::engine {

class StrctTileAnywherePrintOnly final : public AbTilePrintJobStructure {
public:
    StrctTileAnywherePrintOnly(int printerNo, JobKey key, std::shared_ptr<jobstore::JobDir> job,
                               std::shared_ptr<jobstore::LayoutDir> layout)
        : AbTilePrintJobStructure(printerNo, key, std::move(job), std::move(layout))
    {
    }

protected:
    bool _isTileHeaderRequest(const AbMethodRequest &) const override { return false; }
    QString _getErrorKey(const AbMethodRequest &) const override
    {
        return QString::fromLatin1(MSG_ANYWHERE_ERR);
    }
};

} // namespace kelp::engine
