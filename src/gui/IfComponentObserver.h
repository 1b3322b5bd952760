// The owner of keyed widgets (a mappable panel, window or dialog) hears their operator events
// through this: the factories' forwarding listeners call update on the GUI thread.
#pragma once

class QObject;

namespace kelp::gui {

struct ComponentEvent;

class IfComponentObserver {
public:
    virtual ~IfComponentObserver() = default;

    // source is the widget that fired (its objectName() is its key; composite panes pass
    // their key to the inner widget that fires); event says what happened.
    virtual void update(QObject *source, const ComponentEvent &event) = 0;
};

} // namespace kelp::gui
