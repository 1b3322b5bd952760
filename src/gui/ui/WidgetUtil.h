// Helpers for composite widgets: a composite shows its tool tip on the inner widgets that the
// mouse actually hovers. Stateless; GUI thread only.
#pragma once

class QString;
class QWidget;

namespace kelp::gui {

class WidgetUtil {
public:
    // Sets the tool tip on every child widget of container and on their children, leaving the
    // container itself and any child window alone.
    static void setToolTipText(QWidget *container, const QString &text);

    WidgetUtil() = delete;
};

} // namespace kelp::gui
