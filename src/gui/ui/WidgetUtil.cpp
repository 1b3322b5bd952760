#include "gui/ui/WidgetUtil.h"

#include <QtWidgets/QWidget>

namespace kelp::gui {

void WidgetUtil::setToolTipText(QWidget *container, const QString &text)
{
    if (!container)
        return;
    for (QObject *child : container->children()) {
        auto *widget = qobject_cast<QWidget *>(child);
        // A child window (a dialog or popup owned by the container) is not part of it.
        if (!widget || widget->isWindow())
            continue;
        widget->setToolTip(text);
        setToolTipText(widget, text);
    }
}

} // namespace kelp::gui
