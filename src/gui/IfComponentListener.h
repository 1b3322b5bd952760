// A listener recorded on a stoppable widget: the widget calls it for every notification of its
// kind while its listeners are started. The factories' forwarding listeners implement it. GUI
// thread only; the widget shares ownership with whoever made the listener.
#pragma once

class QObject;

namespace kelp::gui {

struct ComponentEvent;

class IfComponentListener {
public:
    virtual ~IfComponentListener() = default;

    virtual void notify(QObject *source, const ComponentEvent &event) = 0;
};

} // namespace kelp::gui
