// Makes ScaleViewerSpnPanels named by their key, with a resize and a view-change listener forwarding to the observer, started.
// Singleton; create on the GUI thread only. The caller owns what it gets.
#pragma once

#include "gui/AbComponentFactory.h"

#include <memory>

namespace kelp::gui {

class IfComponentObserver;
class ScaleViewerSpnPanel;

class ScaleViewerSpnPanelFactory : public AbComponentFactory {
public:
    static std::shared_ptr<ScaleViewerSpnPanelFactory> getInstance();
    static void disposeInstance();

    // Without an observer no listener is installed.
    ScaleViewerSpnPanel *create(const QString &key, IfComponentObserver *observer) const;

private:
    friend class AbComponentFactory;
    ScaleViewerSpnPanelFactory() = default;

    static inline std::shared_ptr<ScaleViewerSpnPanelFactory> c_snglThis;
};

} // namespace kelp::gui
