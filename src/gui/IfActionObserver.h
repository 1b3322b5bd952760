// The owner of actions (a window's action set) hears through this which action was performed.
// Called on the GUI thread; the owner outlives its actions.
#pragma once

#include <QtCore/QString>

#include <optional>

namespace kelp::gui {

struct ComponentEvent;

class IfActionObserver {
public:
    virtual ~IfActionObserver() = default;

    // The action with command key key was performed; event is absent when code forced it.
    virtual void update(const QString &key, const std::optional<ComponentEvent> &event) = 0;
};

} // namespace kelp::gui
