/*
 * RIPs a job and prints it in one native call that writes to an output port. _runEngine checks the
 * page view and the port and passes them to _runRipPrint, which calls colorRipPrint. The remaining
 * overrides present the step as RIP-and-print in its status, progress line and keys. The view and
 * the port are held by shared pointers, so they live at least as long as the request.
 */
#include "engine/ReqOrbColorRipPrint.h"

#include "engine/PrgrsRIPnPrint.h"

#include "jobstore/LocationPages.h"

#include "jobmodel/XmlEdit.h"
#include "jobmodel/XmlPrint.h"
#include "jobmodel/XmlSpool.h"

#include "settings/AbPropOutPort.h"
#include "settings/XmlEnv.h"

#include "foundation/logging/JobStatLiteral.h"
#include "foundation/native/OrbRip.h"

namespace kelp::engine {

ReqOrbColorRipPrint::ReqOrbColorRipPrint(int printerNo,
                                         const std::shared_ptr<AbJobStructure> &structure,
                                         std::shared_ptr<AbMethodRequest> previous,
                                         std::unique_ptr<foundation::OrbRip> wrapper,
                                         std::shared_ptr<jobstore::LayoutDir> layout,
                                         std::shared_ptr<jobstore::JobDir> job,
                                         std::shared_ptr<jobstore::LocationPages> pages,
                                         std::shared_ptr<settings::AbPropOutPort> port)
    : AbRipJobRequest(printerNo, structure, std::move(previous), std::move(wrapper),
                      std::move(layout), std::move(job)),
      i_lctnPages(std::move(pages)), i_propPort(std::move(port))
{
    // The printer's printing mark follows the pass.
    i_bReqPrint = true;
    // Left to this constructor body because virtual calls made while the base was being built
    // could not reach the overrides here, such as _createRenderLine.
    _initProgressContents();
}

ReqOrbColorRipPrint::~ReqOrbColorRipPrint() = default;

QString ReqOrbColorRipPrint::queryProcessLiteralKey() const
{
    // PrgrsRIPnPrint uses the same key for its line; change both together to keep the step's name
    // alike in both places.
    return QStringLiteral("s335");
}

// The RIP parameter object is left unnamed because colorRipPrint has no argument for it.
int ReqOrbColorRipPrint::_runEngine(foundation::OrbRip &orb, const settings::XmlEnv &env,
                                    jobmodel::XmlSpool &spool, jobmodel::XmlRip &,
                                    jobmodel::XmlPrint &print, jobmodel::XmlEdit &edit)
{
    // Without a view or a port there is nothing to place or nowhere to send it.
    if (!i_lctnPages || !i_propPort)
        return METHOD_FAILED;
    return _runRipPrint(orb, env, spool, print, edit, *i_lctnPages, *i_propPort);
}

// Takes the view and the port as references, so a caller must have ruled out null before, as
// _runEngine does.
int ReqOrbColorRipPrint::_runRipPrint(foundation::OrbRip &orb, const settings::XmlEnv &env,
                                      jobmodel::XmlSpool &spool, jobmodel::XmlPrint &print,
                                      jobmodel::XmlEdit &edit, jobstore::LocationPages &pages,
                                      settings::AbPropOutPort &port)
{
    return orb.colorRipPrint(env, spool, print, edit, pages, port);
}

int ReqOrbColorRipPrint::_getRenderStatus() const
{
    return foundation::JobStatLiteral::IDX_EXEC_RIP_AND;
}

// One combined line stands for rendering and printing. With countPages true it counts pages; with
// false it gets Counter::NONE and shows no count.
std::shared_ptr<AbProgressContent> ReqOrbColorRipPrint::_createRenderLine(bool countPages) const
{
    return std::make_shared<PrgrsRIPnPrint>(countPages ? AbProgressContent::Counter::PAGES
                                                       : AbProgressContent::Counter::NONE);
}

QString ReqOrbColorRipPrint::_getProgressKey() const
{
    return _formatProgressKey(PROGRESS_KEY);
}

} // namespace kelp::engine
