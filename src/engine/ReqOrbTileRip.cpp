/*
 * Rasterises one tile of a tiled job by passing the job's documents and the tile's position to the
 * engine. The base class holds the tile and the tile list; this class makes a reading and a
 * rendering line, tells the wrapper whether more tile RIPs follow, and then starts the operation.
 */
#include "engine/ReqOrbTileRip.h"

#include "engine/PrgrsRead.h"
#include "engine/PrgrsRender.h"

#include "jobmodel/XmlEdit.h"
#include "jobmodel/XmlPrint.h"
#include "jobmodel/XmlRip.h"
#include "jobmodel/XmlSpool.h"

#include "settings/XmlEnv.h"

#include "foundation/native/OrbRip.h"

namespace kelp::engine {

ReqOrbTileRip::ReqOrbTileRip(int printerNo, const std::shared_ptr<AbJobStructure> &structure,
                             std::shared_ptr<AbMethodRequest> previous,
                             std::unique_ptr<foundation::OrbRip> wrapper,
                             std::shared_ptr<jobstore::LayoutDir> layout,
                             std::shared_ptr<jobstore::JobDir> job, const QPoint &tile,
                             QList<QPoint> tiles)
    : AbTileJobRequest(printerNo, structure, std::move(previous), std::move(wrapper),
                       std::move(layout), std::move(job), tile, std::move(tiles))
{
    _initProgressContents();
}

ReqOrbTileRip::~ReqOrbTileRip() = default;

void ReqOrbTileRip::_initProgressContents()
{
    std::scoped_lock guard(_monitor());
    i_ctntRead = std::make_shared<PrgrsRead>();
    // The line carries no counter, since the request covers a single tile.
    i_ctntSecond = std::make_shared<PrgrsRender>(AbProgressContent::Counter::NONE);
    // The list holds the same objects as the two fields, so an update made through a field shows
    // in the list as well.
    i_ctntPrgrs_a = {i_ctntRead, i_ctntSecond};
}

int ReqOrbTileRip::_runEngine(foundation::OrbRip &orb, const settings::XmlEnv &env,
                              jobmodel::XmlSpool &spool, jobmodel::XmlRip &rip,
                              jobmodel::XmlPrint &print, jobmodel::XmlEdit &edit)
{
    // The flag is state of the wrapper and not an argument of tileRip(), so it has to be set
    // before the call.
    orb.setTilesFollow(_isTileRipFollowing());
    return orb.tileRip(env, spool, rip, print, edit, i_ptTile.x(), i_ptTile.y());
}

QString ReqOrbTileRip::_getProgressKey() const
{
    return formatTileKey(PROGRESS_KEY, i_ptTile);
}

} // namespace kelp::engine
