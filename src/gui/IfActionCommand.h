// A command bound to an action key in a window's ActionMapper. exec runs on the GUI thread, or
// on a worker thread of its own when the command is bound as a background command; shared
// between the mapper and the threads running it.
#pragma once

#include <optional>

namespace kelp::gui {

struct ComponentEvent;

class IfActionCommand {
public:
    virtual ~IfActionCommand() = default;

    // Carries out the command. A background command must not touch widgets here: it posts
    // what the operator should see through done.
    virtual void exec(const std::optional<ComponentEvent> &event) = 0;
    // Runs on the GUI thread after exec has returned normally (for a background command, once
    // the result has been posted back, and only while the mapper still exists).
    virtual void done(const std::optional<ComponentEvent> &event) {}
};

} // namespace kelp::gui
