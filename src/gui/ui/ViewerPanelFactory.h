// Makes ViewerPanels named by their key, with a resize listener forwarding to the observer.
// Singleton; create on the GUI thread only. The caller owns what it gets.
#pragma once

#include "gui/AbComponentFactory.h"

#include <memory>

namespace kelp::gui {

class IfComponentObserver;
class ViewerPanel;

class ViewerPanelFactory : public AbComponentFactory {
public:
    static std::shared_ptr<ViewerPanelFactory> getInstance();
    static void disposeInstance();

    // Without an observer no listener is installed.
    ViewerPanel *create(const QString &key, IfComponentObserver *observer) const;

private:
    friend class AbComponentFactory;
    ViewerPanelFactory() = default;

    static inline std::shared_ptr<ViewerPanelFactory> c_snglThis;
};

} // namespace kelp::gui
