/*
 * Shows a StrategicCanvas in a widget and repaints it on demand, in whole or in part. The paint
 * methods go through _repaintNow, which stores the wanted pass, and paintEvent picks the matching
 * canvas call. Ordinary paint events find the full pass.
 */
#include "gui/ui/StrategicViewer.h"

#include "foundation/values/PtDouble.h"
#include "foundation/values/RectDouble.h"

#include <QtGui/QPaintEvent>
#include <QtGui/QPainter>
#include <QtGui/QResizeEvent>

namespace kelp::gui {

StrategicViewer::StrategicViewer(QWidget *parent)
    : QWidget(parent), i_oCanvas(std::make_unique<StrategicCanvas>())
{
    // The canvas fills every pixel it owns itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    i_oCanvas->setBackground(Qt::white);
}

StrategicViewer::~StrategicViewer() = default;

foundation::PtDouble StrategicViewer::convPointToDot(const foundation::PtDouble &mm) const
{
    return i_oCanvas->convPointToDot(mm);
}

foundation::RectDouble StrategicViewer::convRectToDot(const foundation::RectDouble &mm) const
{
    return i_oCanvas->convRectToDot(mm);
}

void StrategicViewer::_repaintNow(Pass pass, const PainterPtr &painter)
{
    // The pass travels through these fields because paintEvent takes no arguments of ours. repaint
    // calls it before returning, so the fields must be set first and can be reset right after.
    i_eNextPass = pass;
    i_oSoloPainter = painter;
    repaint();
    // A hidden canvas gets no paint event; the next one is an ordinary full pass.
    i_eNextPass = Pass::Full;
    i_oSoloPainter.reset();
}

void StrategicViewer::paintPainter(const PainterPtr &painter)
{
    if (painter)
        _repaintNow(Pass::Solo, painter);
}

void StrategicViewer::paintPainter()
{
    _repaintNow(Pass::All);
}

void StrategicViewer::clear()
{
    _repaintNow(Pass::Clear);
}

void StrategicViewer::repaintOverlay()
{
    _repaintNow(Pass::Overlay);
}

void StrategicViewer::setPreferredSize(const QSize &size)
{
    // Serves as both the size hint and the minimum hint, so layouts do not normally squeeze the
    // widget below it. Until it is set, the hints are 10 by 10 and 0 by 0.
    i_szPreferred = size;
    updateGeometry();
    emit preferredSizeChanged(size);
}

QSize StrategicViewer::sizeHint() const
{
    return i_szPreferred.value_or(QSize(10, 10));
}

QSize StrategicViewer::minimumSizeHint() const
{
    return i_szPreferred.value_or(QSize(0, 0));
}

void StrategicViewer::addMouseListener(QObject *filter)
{
    // The filter receives every event of this widget, not just mouse events, and must choose for
    // itself. The list only records what clearMouseListener has to remove.
    installEventFilter(filter);
    i_lsnrMouse_l.append(filter);
}

void StrategicViewer::addMouseMotionListener(QObject *filter)
{
    installEventFilter(filter);
    i_lsnrMotion_l.append(filter);
}

void StrategicViewer::addKeyListener(QObject *filter)
{
    installEventFilter(filter);
    i_lsnrKey_l.append(filter);
}

void StrategicViewer::_clearFilters(QWidget *widget, QList<QPointer<QObject>> &filters)
{
    for (const QPointer<QObject> &filter : filters)
        if (filter)
            widget->removeEventFilter(filter);
    filters.clear();
}

void StrategicViewer::clearMouseListener()
{
    _clearFilters(this, i_lsnrMouse_l);
}

void StrategicViewer::clearMouseMotionListener()
{
    _clearFilters(this, i_lsnrMotion_l);
}

void StrategicViewer::clearKeyListener()
{
    _clearFilters(this, i_lsnrKey_l);
}

void StrategicViewer::paintEvent(QPaintEvent *event)
{
    QPainter g(this);
    i_oCanvas->setSize(size());
    // Only the part not clipped by parent widgets: scrolled by 300 in a view 500 wide, the area
    // starts at 300 and is 500 wide.
    i_oCanvas->setShownArea(visibleRegion().boundingRect());
    switch (i_eNextPass) {
    case Pass::Full:
        i_oCanvas->paint(g, event->rect());
        break;
    case Pass::Overlay:
        i_oCanvas->paintOverlay(g, event->rect());
        break;
    case Pass::Solo:
        i_oCanvas->paintPainter(g, i_oSoloPainter);
        break;
    case Pass::All:
        i_oCanvas->paintPainter(g);
        break;
    case Pass::Clear:
        i_oCanvas->clear(g);
        break;
    }
}

void StrategicViewer::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The canvas gets the new size before the signal goes out, so a receiver that converts points
    // works with the current size.
    i_oCanvas->setSize(event->size());
    emit resized(event->size());
}

} // namespace kelp::gui
