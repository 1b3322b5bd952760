// What the message service needs of a guidance pane (the GUI kit's read-only pane of coloured
// lines at the bottom of a window): a message whose parent is such a pane becomes a line in it
// instead of a dialog. Implemented by the pane widget, which lives on the GUI thread.
#pragma once

#include <mutex>

class QColor;
class QString;

namespace kelp::foundation {

class IfGuidancePane {
public:
    virtual ~IfGuidancePane() = default;

    // Appends text (possibly of several lines) as a new line in color. GUI thread only; the
    // message service calls it while holding getPaneLock().
    virtual void addMessage(const QString &text, const QColor &color) = 0;

    // The pane's monitor: writers hold it while a line is added, so lines of different senders
    // never interleave with the pane's own trimming or clearing.
    virtual std::recursive_mutex &getPaneLock() = 0;
};

} // namespace kelp::foundation
