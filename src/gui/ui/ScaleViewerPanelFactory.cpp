/*
 * Builds a panel under its key and, given an observer, attaches a forwarder that reports the
 * panel's resizes to it.
 */
#include "gui/ui/ScaleViewerPanelFactory.h"

#include "gui/ForwardingListener.h"
#include "gui/ui/ResizeForwarder.h"
#include "gui/ui/ScaleViewerPanel.h"

namespace kelp::gui {

std::shared_ptr<ScaleViewerPanelFactory> ScaleViewerPanelFactory::getInstance()
{
    return _getInstance(c_snglThis);
}

void ScaleViewerPanelFactory::disposeInstance()
{
    _disposeInstance(c_snglThis);
}

ScaleViewerPanel *ScaleViewerPanelFactory::create(const QString &key, IfComponentObserver *observer) const
{
    auto *panel = new ScaleViewerPanel;
    _setDesc(panel, key);
    panel->setName(key);
    // The forwarder makes itself a child of the panel, which deletes it, so no pointer is kept
    // here.
    if (observer)
        new ResizeForwarder(panel, std::make_shared<ForwardingListener>(observer));
    return panel;
}

} // namespace kelp::gui
