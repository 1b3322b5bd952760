/*
 * Runs a colour RIP-and-print pass with the engine's plate-generating operation in place of the
 * colour one. The constructor passes the plate view up as the base's page view, and the base later
 * hands it back to _runRipPrint() together with the port.
 */
#include "engine/ReqOrbWhiteGenerateRipPrint.h"

#include "jobstore/LocationPages.h"

#include "jobmodel/XmlEdit.h"
#include "jobmodel/XmlPrint.h"
#include "jobmodel/XmlSpool.h"

#include "settings/AbPropOutPort.h"
#include "settings/XmlEnv.h"

#include "foundation/native/OrbRip.h"

namespace kelp::engine {

// Nothing needs setting up again here: this class overrides only the engine operation, so whatever
// the base constructor prepares fits it unchanged.
ReqOrbWhiteGenerateRipPrint::ReqOrbWhiteGenerateRipPrint(
    int printerNo, const std::shared_ptr<AbJobStructure> &structure,
    std::shared_ptr<AbMethodRequest> previous, std::unique_ptr<foundation::OrbRip> wrapper,
    std::shared_ptr<jobstore::LayoutDir> layout, std::shared_ptr<jobstore::JobDir> job,
    std::shared_ptr<jobstore::LocationPages> plates, std::shared_ptr<settings::AbPropOutPort> port)
    : ReqOrbColorRipPrint(printerNo, structure, std::move(previous), std::move(wrapper),
                          std::move(layout), std::move(job), std::move(plates), std::move(port))
{
}

ReqOrbWhiteGenerateRipPrint::~ReqOrbWhiteGenerateRipPrint() = default;

// View and port arrive as references, so the caller must have ruled out null pointers before the
// call.
int ReqOrbWhiteGenerateRipPrint::_runRipPrint(foundation::OrbRip &orb,
                                              const settings::XmlEnv &env,
                                              jobmodel::XmlSpool &spool,
                                              jobmodel::XmlPrint &print, jobmodel::XmlEdit &edit,
                                              jobstore::LocationPages &plates,
                                              settings::AbPropOutPort &port)
{
    return orb.whiteGenerateRipPrint(env, spool, print, edit, plates, port);
}

} // namespace kelp::engine
