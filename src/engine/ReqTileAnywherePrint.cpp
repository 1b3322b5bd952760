/*
 * Prints a whole set of located tiles with a single call to the native print library. The base
 * class takes the constructor arguments, and the two overrides here supply what is particular to
 * this kind of pass: the print call and the progress key.
 */
#include "engine/ReqTileAnywherePrint.h"

#include "jobstore/LocationTiles.h"

#include "jobmodel/XmlPrint.h"

#include "settings/AbPropOutPort.h"
#include "settings/XmlEnv.h"

#include "foundation/native/CommandPrint.h"

namespace kelp::engine {

// The final true handed to the base is a fixed choice of this class; ReqTilePrint passes false in
// the same place.
ReqTileAnywherePrint::ReqTileAnywherePrint(int printerNo,
                                           const std::shared_ptr<AbJobStructure> &structure,
                                           std::shared_ptr<AbMethodRequest> previous,
                                           std::unique_ptr<foundation::CommandPrint> wrapper,
                                           std::shared_ptr<jobstore::LayoutDir> layout,
                                           std::shared_ptr<jobstore::LocationTiles> tiles,
                                           Port port, int curPrint, int nPrints)
    : AbTilePrintJobRequest(printerNo, structure, std::move(previous), std::move(wrapper),
                            std::move(layout), std::move(tiles), std::move(port), curPrint, nPrints,
                            true)
{
}

ReqTileAnywherePrint::~ReqTileAnywherePrint() = default;

int ReqTileAnywherePrint::_runPrint(foundation::CommandPrint &command, const settings::XmlEnv &env,
                                    jobmodel::XmlPrint &print, foundation::IfOutPortProperty &port)
{
    // Without tiles there is nothing to dereference, so the pass reports NATIVE_FAILED and the
    // library is not called.
    return i_lctnTiles ? command.tileAnywherePrint(env, print, *i_lctnTiles, port)
                       : foundation::CommandPrint::NATIVE_FAILED;
}

QString ReqTileAnywherePrint::_getProgressKey() const
{
    // The template has no slot for a pass or tile number.
    return _formatProgressKey(PROGRESS_KEY);
}

} // namespace kelp::engine
