// Makes ViewerSpnPanels named by their key, with a resize and a view-change listener forwarding to the observer, started.
// Singleton; create on the GUI thread only. The caller owns what it gets.
#pragma once

#include "gui/AbComponentFactory.h"

#include <memory>

namespace kelp::gui {

class IfComponentObserver;
class ViewerSpnPanel;

class ViewerSpnPanelFactory : public AbComponentFactory {
public:
    static std::shared_ptr<ViewerSpnPanelFactory> getInstance();
    static void disposeInstance();

    // Without an observer no listener is installed.
    ViewerSpnPanel *create(const QString &key, IfComponentObserver *observer) const;

private:
    friend class AbComponentFactory;
    ViewerSpnPanelFactory() = default;

    static inline std::shared_ptr<ViewerSpnPanelFactory> c_snglThis;
};

} // namespace kelp::gui
