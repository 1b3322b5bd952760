#include "engine/AbTileJobRequest.h"

#include "engine/AbJobStructure.h"
#include "engine/AbProgressContent.h"

#include "jobstore/JobDir.h"

#include "foundation/native/OrbRip.h"

namespace kelp::engine {

AbTileJobRequest::AbTileJobRequest(int printerNo, const std::shared_ptr<AbJobStructure> &structure,
                                   std::shared_ptr<AbMethodRequest> previous,
                                   std::unique_ptr<foundation::OrbRip> wrapper,
                                   std::shared_ptr<jobstore::LayoutDir> layout,
                                   std::shared_ptr<jobstore::JobDir> job, const QPoint &tile,
                                   QList<QPoint> tiles)
    : AbRipJobRequest(printerNo, structure, std::move(previous), std::move(wrapper),
                      std::move(layout), std::move(job)),
      i_ptTile(tile), i_ptTile_v(std::move(tiles))
{
    // The tile's own RIP document, not the job's.
    i_infRip = i_dirJob ? i_dirJob->getTileInfo(i_ptTile.x(), i_ptTile.y()) : nullptr;
}

AbTileJobRequest::~AbTileJobRequest() = default;

QString AbTileJobRequest::formatTileKey(const char *pattern, const QPoint &tile)
{
    return QString::fromLatin1(pattern)
        .replace(QLatin1String("{0}"), QString::number(tile.x()))
        .replace(QLatin1String("{1}"), QString::number(tile.y()));
}

bool AbTileJobRequest::_isTileRipFollowing() const
{
    const std::shared_ptr<AbJobStructure> structure = getFinishObserver();
    if (!structure)
        return false;
    bool after = false;
    for (const std::shared_ptr<AbMethodRequest> &request : structure->queryMethods()) {
        if (request.get() == this)
            after = true;
        else if (after && dynamic_cast<const AbTileJobRequest *>(request.get()))
            return true;
    }
    return false;
}

void AbTileJobRequest::_setStart()
{
    AbNativeRequest::_setStart();
    if (i_ctntRead)
        i_ctntRead->start();
}

int AbTileJobRequest::_setFinish(int result)
{
    {
        // A tile that has done its work (this pass of it) ends its bar there, whatever the
        // engine's last report, with the pass's time that the tile's documents record.
        std::scoped_lock guard(_monitor());
        if (result == METHOD_SUCCESS && i_ctntSecond)
            i_ctntSecond->finishAfter(_stopClock());
    }
    return AbNativeRequest::_setFinish(result);
}

void AbTileJobRequest::notifyReadPercentChanged(int percent)
{
    std::scoped_lock guard(_monitor());
    if (i_ctntRead)
        i_ctntRead->notifyPercent(percent);
    // The row's clock is the pass's, from its start: reading is part of the pass.
    if (percent >= 100 && i_ctntSecond)
        i_ctntSecond->startSince(_getStartTime().value_or(AbProgressContent::now()));
}

void AbTileJobRequest::notifyPercentChanged(int percent)
{
    std::scoped_lock guard(_monitor());
    if (i_ctntSecond)
        i_ctntSecond->notifyPercent(percent);
}

void AbTileJobRequest::notifyPageChanged(int) {}

} // namespace kelp::engine
