// Makes ScaleViewerPanels named by their key, with a resize listener forwarding to the observer.
// Singleton; create on the GUI thread only. The caller owns what it gets.
#pragma once

#include "gui/AbComponentFactory.h"

#include <memory>

namespace kelp::gui {

class IfComponentObserver;
class ScaleViewerPanel;

class ScaleViewerPanelFactory : public AbComponentFactory {
public:
    static std::shared_ptr<ScaleViewerPanelFactory> getInstance();
    static void disposeInstance();

    // Without an observer no listener is installed.
    ScaleViewerPanel *create(const QString &key, IfComponentObserver *observer) const;

private:
    friend class AbComponentFactory;
    ScaleViewerPanelFactory() = default;

    static inline std::shared_ptr<ScaleViewerPanelFactory> c_snglThis;
};

} // namespace kelp::gui
