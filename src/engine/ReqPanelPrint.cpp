/*
 * Sends one pass of a paneled layout to the printer through panelPrint(). AbPrintJobRequest keeps
 * the layout, port and pass numbers, while this class holds the panel view and supplies the engine
 * call and progress key.
 */
#include "engine/ReqPanelPrint.h"

#include "jobstore/LocationPanel.h"

#include "jobmodel/XmlPrint.h"

#include "settings/AbPropOutPort.h"
#include "settings/XmlEnv.h"

#include "foundation/native/CommandPrint.h"

namespace kelp::engine {

ReqPanelPrint::ReqPanelPrint(int printerNo, const std::shared_ptr<AbJobStructure> &structure,
                             std::shared_ptr<AbMethodRequest> previous,
                             std::unique_ptr<foundation::CommandPrint> wrapper,
                             std::shared_ptr<jobstore::LayoutDir> layout,
                             std::shared_ptr<jobstore::LocationPanel> view, Port port, int curPrint,
                             int nPrints)
    : AbPrintJobRequest(printerNo, structure, std::move(previous), std::move(wrapper),
                        std::move(layout), std::move(port), curPrint, nPrints, Line::PRINT, false),
      i_lctnPanel(std::move(view))
{
}

ReqPanelPrint::~ReqPanelPrint() = default;

int ReqPanelPrint::_runPrint(foundation::CommandPrint &command, const settings::XmlEnv &env,
                             jobmodel::XmlPrint &print, foundation::IfOutPortProperty &port)
{
    // Without a view the engine is not called and the pass reports the wrapper's own failure code.
    // The shared pointer held by this request keeps the view alive while it prints.
    return i_lctnPanel ? command.panelPrint(env, print, *i_lctnPanel, port)
                       : foundation::CommandPrint::NATIVE_FAILED;
}

QString ReqPanelPrint::_getProgressKey() const
{
    return _formatProgressKey(PROGRESS_KEY);
}

} // namespace kelp::engine
