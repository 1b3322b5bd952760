/*
 * Builds a parentless scrolled viewer panel, names it, adds the observer's listener if there is
 * one, and starts listening.
 */
#include "gui/ui/ViewerSpnPanelFactory.h"

#include "gui/ForwardingListener.h"
#include "gui/ui/ViewerSpnPanel.h"

namespace kelp::gui {

std::shared_ptr<ViewerSpnPanelFactory> ViewerSpnPanelFactory::getInstance()
{
    return _getInstance(c_snglThis);
}

void ViewerSpnPanelFactory::disposeInstance()
{
    _disposeInstance(c_snglThis);
}

ViewerSpnPanel *ViewerSpnPanelFactory::create(const QString &key, IfComponentObserver *observer) const
{
    auto *panel = new ViewerSpnPanel;
    _setDesc(panel, key);
    panel->setName(key);
    if (observer)
        panel->addListener(std::make_shared<ForwardingListener>(observer));
    // Needed because the panel's constructor does not start its listeners; without it the observer
    // would hear nothing.
    panel->startListener();
    return panel;
}

} // namespace kelp::gui
