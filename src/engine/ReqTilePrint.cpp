/*
 * Prints one tile per request, picked out of the job's located tiles by column and row. The same
 * point, i_ptTile, selects the tile in the library call and names the progress line, so the two
 * cannot disagree. The tile list is only kept for callers to read.
 */
#include "engine/ReqTilePrint.h"

#include "jobstore/LocationTiles.h"

#include "jobmodel/XmlPrint.h"

#include "settings/AbPropOutPort.h"
#include "settings/XmlEnv.h"

#include "foundation/native/CommandPrint.h"

namespace kelp::engine {

// The tile is not checked against tileList or against a range; the caller must pass a matching
// pair.
ReqTilePrint::ReqTilePrint(int printerNo, const std::shared_ptr<AbJobStructure> &structure,
                           std::shared_ptr<AbMethodRequest> previous,
                           std::unique_ptr<foundation::CommandPrint> wrapper,
                           std::shared_ptr<jobstore::LayoutDir> layout,
                           std::shared_ptr<jobstore::LocationTiles> tiles, Port port, int curPrint,
                           int nPrints, QPoint tile, QList<QPoint> tileList)
    : AbTilePrintJobRequest(printerNo, structure, std::move(previous), std::move(wrapper),
                            std::move(layout), std::move(tiles), std::move(port), curPrint, nPrints,
                            false),
      i_ptTile(tile), i_ptTile_v(std::move(tileList))
{
}

ReqTilePrint::~ReqTilePrint() = default;

int ReqTilePrint::_runPrint(foundation::CommandPrint &command, const settings::XmlEnv &env,
                            jobmodel::XmlPrint &print, foundation::IfOutPortProperty &port)
{
    // Missing tiles give NATIVE_FAILED without a library call. Column goes before row.
    return i_lctnTiles
               ? command.tilePrint(env, print, *i_lctnTiles, port, i_ptTile.x(), i_ptTile.y())
               : foundation::CommandPrint::NATIVE_FAILED;
}

QString ReqTilePrint::_getProgressKey() const
{
    // Column 3, row 2 gives "TilePrn3-2". The pass number is left out, so repeated passes of a
    // tile get the same key.
    return QString::fromLatin1(PROGRESS_KEY)
        .replace(QLatin1String("{0}"), QString::number(i_ptTile.x()))
        .replace(QLatin1String("{1}"), QString::number(i_ptTile.y()));
}

} // namespace kelp::engine
