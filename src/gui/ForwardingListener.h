// The forwarding listener the factories record on stoppable widgets: passes the events its
// filter lets through to the observer, with the widget as source. Shared by the widget and
// whoever made it; GUI thread only.
#pragma once

#include "gui/IfComponentListener.h"
#include "gui/ObserverRef.h"

#include <functional>

namespace kelp::gui {

class ForwardingListener final : public IfComponentListener {
public:
    using Filter = std::function<bool(QObject *source, const ComponentEvent &event)>;

    // Without a filter every event is forwarded.
    explicit ForwardingListener(IfComponentObserver *observer, Filter filter = {});

    void notify(QObject *source, const ComponentEvent &event) override;

    // Filters the factories use.
    static bool onlySelected(QObject *source, const ComponentEvent &event);

private:
    ObserverRef i_oObserver;
    Filter i_fnFilter;
};

} // namespace kelp::gui
