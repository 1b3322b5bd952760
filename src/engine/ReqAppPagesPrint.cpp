/*
 * Prints one pass of a layout whose pages are placed by a LocationPages view, using the native
 * appPagesPrint command. The base class takes the structure, the previous request, the wrapper,
 * the layout and the port, while the view stays here as a shared pointer. What this class adds is
 * the choice of command in _runPrint and the progress key.
 */
#include "engine/ReqAppPagesPrint.h"

#include "jobstore/LocationPages.h"

#include "jobmodel/XmlPrint.h"

#include "settings/AbPropOutPort.h"
#include "settings/XmlEnv.h"

#include "foundation/native/CommandPrint.h"

namespace kelp::engine {

ReqAppPagesPrint::ReqAppPagesPrint(int printerNo, const std::shared_ptr<AbJobStructure> &structure,
                                   std::shared_ptr<AbMethodRequest> previous,
                                   std::unique_ptr<foundation::CommandPrint> wrapper,
                                   std::shared_ptr<jobstore::LayoutDir> layout,
                                   std::shared_ptr<jobstore::LocationPages> view, Port port,
                                   int curPrint, int nPrints)
    : AbPrintJobRequest(printerNo, structure, std::move(previous), std::move(wrapper),
                        std::move(layout), std::move(port), curPrint, nPrints, Line::PRINT, false),
      i_lctnPages(std::move(view))
{
}

ReqAppPagesPrint::~ReqAppPagesPrint() = default;

int ReqAppPagesPrint::_runPrint(foundation::CommandPrint &command, const settings::XmlEnv &env,
                                jobmodel::XmlPrint &print, foundation::IfOutPortProperty &port)
{
    // The command takes the view by reference, so a null view must be caught first; it counts as a
    // native failure.
    return i_lctnPages ? command.appPagesPrint(env, print, *i_lctnPages, port)
                       : foundation::CommandPrint::NATIVE_FAILED;
}

QString ReqAppPagesPrint::_getProgressKey() const
{
    return _formatProgressKey(PROGRESS_KEY);
}

} // namespace kelp::engine
