/*
 * Builds a parentless viewer panel, names it and, given an observer, attaches a ResizeForwarder
 * that wraps it in a ForwardingListener.
 */
#include "gui/ui/ViewerPanelFactory.h"

#include "gui/ForwardingListener.h"
#include "gui/ui/ResizeForwarder.h"
#include "gui/ui/ViewerPanel.h"

namespace kelp::gui {

std::shared_ptr<ViewerPanelFactory> ViewerPanelFactory::getInstance()
{
    return _getInstance(c_snglThis);
}

void ViewerPanelFactory::disposeInstance()
{
    _disposeInstance(c_snglThis);
}

ViewerPanel *ViewerPanelFactory::create(const QString &key, IfComponentObserver *observer) const
{
    auto *panel = new ViewerPanel;
    _setDesc(panel, key);
    // Gives the panel and its inner viewer the same object name, so a lookup by name alone can
    // match either.
    panel->setName(key);
    if (observer)
        new ResizeForwarder(panel, std::make_shared<ForwardingListener>(observer));
    return panel;
}

} // namespace kelp::gui
