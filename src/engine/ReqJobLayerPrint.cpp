/*
 * Prints one pass of a job-layer layout on top of the free-placement print. The constructor passes
 * everything to ReqAnywherePrint and selects Line::LAYER for the progress line; the base also
 * keeps the view, in i_lctnJobs. Only the native command is replaced, by jobLayerPrint, so changes
 * to the base's view or key apply here too.
 */
#include "engine/ReqJobLayerPrint.h"

#include "jobstore/LocationJobs.h"

#include "jobmodel/XmlPrint.h"

#include "settings/AbPropOutPort.h"
#include "settings/XmlEnv.h"

#include "foundation/native/CommandPrint.h"

namespace kelp::engine {

ReqJobLayerPrint::ReqJobLayerPrint(int printerNo, const std::shared_ptr<AbJobStructure> &structure,
                                   std::shared_ptr<AbMethodRequest> previous,
                                   std::unique_ptr<foundation::CommandPrint> wrapper,
                                   std::shared_ptr<jobstore::LayoutDir> layout,
                                   std::shared_ptr<jobstore::LocationJobs> view, Port port,
                                   int curPrint, int nPrints)
    : ReqAnywherePrint(printerNo, structure, std::move(previous), std::move(wrapper),
                       std::move(layout), std::move(view), std::move(port), curPrint, nPrints,
                       Line::LAYER)
{
}

ReqJobLayerPrint::~ReqJobLayerPrint() = default;

int ReqJobLayerPrint::_runPrint(foundation::CommandPrint &command, const settings::XmlEnv &env,
                                jobmodel::XmlPrint &print, foundation::IfOutPortProperty &port)
{
    // A null view cannot be passed by reference, so it ends as NATIVE_FAILED without calling the
    // command.
    return i_lctnJobs ? command.jobLayerPrint(env, print, *i_lctnJobs, port)
                      : foundation::CommandPrint::NATIVE_FAILED;
}

} // namespace kelp::engine
