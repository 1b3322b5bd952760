// The base of the two tile print requests: a print request that prints from the tile placement
// view of a tiled job. Runs on the printer's print channel; owned as every request.
#pragma once

#include "engine/AbPrintJobRequest.h"

namespace kelp::jobstore {
class LocationTiles;
}

namespace kelp::engine {

class AbTilePrintJobRequest : public AbPrintJobRequest {
public:
    ~AbTilePrintJobRequest() override;

    std::shared_ptr<jobstore::LocationTiles> getLocationInfo() const { return i_lctnTiles; }

protected:
    AbTilePrintJobRequest(int printerNo, const std::shared_ptr<AbJobStructure> &structure,
                          std::shared_ptr<AbMethodRequest> previous,
                          std::unique_ptr<foundation::CommandPrint> wrapper,
                          std::shared_ptr<jobstore::LayoutDir> layout,
                          std::shared_ptr<jobstore::LocationTiles> tiles, Port port, int curPrint,
                          int nPrints, bool separateWhenChained);

    std::shared_ptr<jobstore::LocationTiles> i_lctnTiles;
};

} // namespace kelp::engine
