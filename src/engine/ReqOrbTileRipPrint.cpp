/*
 * Rasterises one tile and prints it in the same engine call, once per pass. Pass 1 creates the
 * reading and the RIP-and-print line; a later pass fetches that pair from the job structure by the
 * tile's key when it starts, then sets the pass number on it. The passes therefore depend on pass
 * 1 having registered its lines under the same key, which is built from the tile alone.
 */
#include "engine/ReqOrbTileRipPrint.h"

#include "engine/AbJobStructure.h"
#include "engine/PrgrsRIPnPrint.h"
#include "engine/PrgrsRead.h"

#include "jobstore/LocationTiles.h"

#include "jobmodel/XmlEdit.h"
#include "jobmodel/XmlPrint.h"
#include "jobmodel/XmlRip.h"
#include "jobmodel/XmlSpool.h"

#include "settings/AbPropOutPort.h"
#include "settings/XmlEnv.h"

#include "foundation/native/OrbRip.h"

namespace kelp::engine {

ReqOrbTileRipPrint::ReqOrbTileRipPrint(
    int printerNo, const std::shared_ptr<AbJobStructure> &structure,
    std::shared_ptr<AbMethodRequest> previous, std::unique_ptr<foundation::OrbRip> wrapper,
    std::shared_ptr<jobstore::LayoutDir> layout, std::shared_ptr<jobstore::JobDir> job,
    std::shared_ptr<jobstore::LocationTiles> tiles, std::shared_ptr<settings::AbPropOutPort> port,
    int pass, int passCount, const QPoint &tile, QList<QPoint> tileList)
    : AbTileJobRequest(printerNo, structure, std::move(previous), std::move(wrapper),
                       std::move(layout), std::move(job), tile, std::move(tileList)),
      i_lctnTiles(std::move(tiles)), i_propPort(std::move(port)), i_curPrint(pass),
      i_nPrints(passCount)
{
    i_bReqPrint = true;
    // Must follow the member initialisers, as it reads both the pass number and the pass count.
    _initProgressContents();
}

ReqOrbTileRipPrint::~ReqOrbTileRipPrint() = default;

QString ReqOrbTileRipPrint::queryProcessLiteralKey() const
{
    return QStringLiteral("s335");
}

void ReqOrbTileRipPrint::_initProgressContents()
{
    // Later passes take over the lines of pass 1 when they start.
    if (i_curPrint != 1)
        return;
    std::scoped_lock guard(_monitor());
    // One pass needs no counter; with three passes both lines count times, with a total of 3.
    const auto counter =
        i_nPrints != 1 ? AbProgressContent::Counter::TIMES : AbProgressContent::Counter::NONE;
    i_ctntRead = std::make_shared<PrgrsRead>(counter);
    i_ctntSecond = std::make_shared<PrgrsRIPnPrint>(counter);
    i_ctntRead->setTotalTimes(i_nPrints);
    i_ctntSecond->setTotalTimes(i_nPrints);
    // The order matters: _setStart() of a later pass takes entry 0 as the reading line and entry 1
    // as the second line.
    i_ctntPrgrs_a = {i_ctntRead, i_ctntSecond};
}

QString ReqOrbTileRipPrint::_getProgressKey() const
{
    return formatTileKey(PROGRESS_KEY, i_ptTile);
}

void ReqOrbTileRipPrint::_setStart()
{
    AbNativeRequest::_setStart();
    // Taken before this request's monitor: the structure's monitor comes first in the lock order.
    ProgressContents shared;
    // Pass 1 already holds its own lines. If the structure is gone, the list stays empty and
    // nothing is taken over.
    if (i_curPrint > 1) {
        if (const std::shared_ptr<AbJobStructure> structure = getFinishObserver())
            shared = structure->getProgressContents(_getProgressKey());
    }
    std::scoped_lock guard(_monitor());
    // Only a complete pair is adopted; with anything else the fields stay as they were, which is
    // why each is tested for null below.
    if (shared.size() == 2) {
        i_ctntRead = shared[0];
        i_ctntSecond = shared[1];
    }
    if (i_ctntRead)
        i_ctntRead->notifyTimes(i_curPrint);
    if (i_ctntSecond)
        i_ctntSecond->notifyTimes(i_curPrint);
    // The shared reading line is started by pass 1 alone; later passes only move its counter.
    if (i_curPrint == 1 && i_ctntRead)
        i_ctntRead->start();
}

int ReqOrbTileRipPrint::_runEngine(foundation::OrbRip &orb, const settings::XmlEnv &env,
                                   jobmodel::XmlSpool &spool, jobmodel::XmlRip &,
                                   jobmodel::XmlPrint &print, jobmodel::XmlEdit &edit)
{
    // Both are dereferenced in the engine call, so a request built without either fails before the
    // engine is touched.
    if (!i_lctnTiles || !i_propPort)
        return METHOD_FAILED;
    orb.setTilesFollow(_isTileRipFollowing());
    return orb.tileRipPrint(env, spool, print, edit, *i_lctnTiles, *i_propPort, i_ptTile.x(),
                            i_ptTile.y());
}

} // namespace kelp::engine
