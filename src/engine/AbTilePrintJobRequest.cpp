/*
 * Passes the print data of a tile print request to the base print request and keeps the tile
 * placement view here, where derived requests and getLocationInfo() reach it.
 */
#include "engine/AbTilePrintJobRequest.h"

#include "jobstore/LocationTiles.h"

#include "settings/AbPropOutPort.h"

#include "foundation/native/CommandPrint.h"

namespace kelp::engine {

// Line::PRINT is fixed here, so a derived request can choose its port and pass but not its line.
AbTilePrintJobRequest::AbTilePrintJobRequest(
    int printerNo, const std::shared_ptr<AbJobStructure> &structure,
    std::shared_ptr<AbMethodRequest> previous, std::unique_ptr<foundation::CommandPrint> wrapper,
    std::shared_ptr<jobstore::LayoutDir> layout, std::shared_ptr<jobstore::LocationTiles> tiles,
    Port port, int curPrint, int nPrints, bool separateWhenChained)
    : AbPrintJobRequest(printerNo, structure, std::move(previous), std::move(wrapper),
                        std::move(layout), std::move(port), curPrint, nPrints, Line::PRINT,
                        separateWhenChained),
      i_lctnTiles(std::move(tiles))
{
}

AbTilePrintJobRequest::~AbTilePrintJobRequest() = default;

} // namespace kelp::engine
