/*
 * Builds a panel under its key, connects the observer if there is one, and hands the panel over
 * with its listening already started.
 */
#include "gui/ui/ScaleViewerSpnPanelFactory.h"

#include "gui/ForwardingListener.h"
#include "gui/ui/ScaleViewerSpnPanel.h"

namespace kelp::gui {

std::shared_ptr<ScaleViewerSpnPanelFactory> ScaleViewerSpnPanelFactory::getInstance()
{
    return _getInstance(c_snglThis);
}

void ScaleViewerSpnPanelFactory::disposeInstance()
{
    _disposeInstance(c_snglThis);
}

ScaleViewerSpnPanel *ScaleViewerSpnPanelFactory::create(const QString &key, IfComponentObserver *observer) const
{
    auto *panel = new ScaleViewerSpnPanel;
    _setDesc(panel, key);
    panel->setName(key);
    if (observer)
        panel->addListener(std::make_shared<ForwardingListener>(observer));
    // Runs without an observer too, and after the forwarding listener has been added.
    panel->startListener();
    return panel;
}

} // namespace kelp::gui
