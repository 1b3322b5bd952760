/*
 * Wraps the viewer in a scroll area and keeps its size in step with the viewport. A viewport
 * resize or a new preferred size leads to _fitView, which resizes the viewer and sets the scroll
 * steps; movement or range changes of either bar are reported as viewChanged.
 */
#include "gui/ui/ViewerScrollArea.h"

#include "gui/ui/StrategicViewer.h"

#include <QtCore/QEvent>
#include <QtWidgets/QScrollBar>

#include <algorithm>

namespace kelp::gui {

QColor ViewerScrollArea::colorViewport()
{
    return QColor(128, 128, 128);
}

ViewerScrollArea::ViewerScrollArea(StrategicViewer *viewer, QWidget *parent)
    : QScrollArea(parent), i_oViewer(viewer)
{
    // With the bars always present, resizing the viewer cannot show or hide one and so change the
    // viewport that _fitView measures.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Leaves the viewer's size to _fitView.
    setWidgetResizable(false);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QPalette palette = viewport()->palette();
    palette.setColor(QPalette::Window, colorViewport());
    viewport()->setPalette(palette);
    viewport()->setAutoFillBackground(true);

    i_oViewer->setUseClip(true);
    i_oViewer->setPreferredSize(QSize(25, 25));
    i_oViewer->resize(25, 25);
    setWidget(i_oViewer);
    viewport()->installEventFilter(this);
    connect(i_oViewer, &StrategicViewer::preferredSizeChanged, this, &ViewerScrollArea::_fitView);
    for (QScrollBar *bar : {horizontalScrollBar(), verticalScrollBar()}) {
        connect(bar, &QScrollBar::valueChanged, this, &ViewerScrollArea::viewChanged);
        // A resize can change a range without moving the value. One action may also emit
        // viewChanged several times, so receivers must accept repeats.
        connect(bar, &QScrollBar::rangeChanged, this, &ViewerScrollArea::viewChanged);
    }
}

bool ViewerScrollArea::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == viewport() && event->type() == QEvent::Resize)
        _fitView();
    // The base class must still see the event: QScrollArea uses its filter to update the scroll
    // bars when the view is resized.
    return QScrollArea::eventFilter(watched, event);
}

void ViewerScrollArea::_fitView()
{
    const QSize visible = viewport()->size();
    const QSize preferred = i_oViewer->sizeHint();
    // A view smaller than the viewport is stretched to it, as a scrollable that tracks the
    // viewport's width or height.
    i_oViewer->resize(std::max(preferred.width(), visible.width()),
                      std::max(preferred.height(), visible.height()));
    // The lower limit of 1 keeps the arrows working when the viewport is so small that the
    // increment comes to 0.
    horizontalScrollBar()->setSingleStep(
        std::max(1, StrategicViewer::unitIncrement(visible.width())));
    horizontalScrollBar()->setPageStep(StrategicViewer::blockIncrement(visible.width()));
    verticalScrollBar()->setSingleStep(
        std::max(1, StrategicViewer::unitIncrement(visible.height())));
    verticalScrollBar()->setPageStep(StrategicViewer::blockIncrement(visible.height()));
}

} // namespace kelp::gui
