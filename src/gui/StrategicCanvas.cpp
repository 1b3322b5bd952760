#include "gui/StrategicCanvas.h"

#include "gui/AbStrategicViewerPainter.h"

#include "foundation/values/PtDouble.h"
#include "foundation/values/RectDouble.h"
#include "foundation/logging/SimpleExceptionHandler.h"

#include <QtGui/QPainter>

#include <exception>

namespace kelp::gui {

using foundation::DimDouble;
using foundation::PtDouble;
using foundation::RectDouble;

namespace {
constexpr double MM_PER_INCH = 25.4;
} // namespace

StrategicCanvas::StrategicCanvas() : i_colBackground(Qt::white) {}

void StrategicCanvas::addPainter(const PainterPtr &painter)
{
    if (!painter)
        return;
    i_viewPainter_l.append(painter);
    i_bImageValid = false;
}

void StrategicCanvas::addPainter(const QList<PainterPtr> &painters)
{
    for (const PainterPtr &painter : painters)
        addPainter(painter);
}

void StrategicCanvas::removePainter(const PainterPtr &painter)
{
    if (i_viewPainter_l.removeOne(painter))
        i_bImageValid = false;
}

void StrategicCanvas::clearPainter()
{
    i_viewPainter_l.clear();
    i_bImageValid = false;
}

void StrategicCanvas::addOverlayPainter(const PainterPtr &painter)
{
    if (painter)
        i_overlayPainter_l.append(painter);
}

void StrategicCanvas::removeOverlayPainter(const PainterPtr &painter)
{
    i_overlayPainter_l.removeOne(painter);
}

void StrategicCanvas::clearOverlayPainter()
{
    i_overlayPainter_l.clear();
}

void StrategicCanvas::setDpi(const DimDouble &dpi)
{
    i_dmDpi = dpi;
    i_bImageValid = false;
}

void StrategicCanvas::setBorderColor(const std::optional<QColor> &color)
{
    i_colBorder = color;
    i_bImageValid = false;
}

void StrategicCanvas::setBackground(const QColor &color)
{
    i_colBackground = color;
    i_bImageValid = false;
}

void StrategicCanvas::setUseClip(bool useClip)
{
    i_bUseClip = useClip;
    i_bImageValid = false;
}

void StrategicCanvas::setSize(const QSize &size)
{
    if (size == i_szComponent)
        return;
    i_szComponent = size;
    i_bImageValid = false;
}

double StrategicCanvas::convDoubleXToDot(double mm) const
{
    double dot = getWidth() - getDpi().getWidth() * mm / MM_PER_INCH;
    return i_bUseClip ? dot - i_rctDraw.x() : dot;
}

double StrategicCanvas::convDoubleYToDot(double mm) const
{
    double dot = getHeight() - getDpi().getHeight() * mm / MM_PER_INCH;
    return i_bUseClip ? dot - i_rctDraw.y() : dot;
}

PtDouble StrategicCanvas::convPointToDot(const PtDouble &mm) const
{
    return PtDouble(convDoubleXToDot(mm.getX()), convDoubleYToDot(mm.getY()));
}

RectDouble StrategicCanvas::convRectToDot(const RectDouble &mm) const
{
    const DimDouble dpi = getDpi();
    // The rectangle's far corner (largest mm) becomes its top-left corner in dots.
    return RectDouble(convDoubleXToDot(mm.getX() + mm.getWidth()),
                      convDoubleYToDot(mm.getY() + mm.getHeight()),
                      dpi.getWidth() * mm.getWidth() / MM_PER_INCH,
                      dpi.getHeight() * mm.getHeight() / MM_PER_INCH);
}

QRect StrategicCanvas::_drawArea(const QRect &clip) const
{
    if (i_bUseClip)
        return clip.adjusted(-1, -1, 1, 1);
    return QRect(QPoint(0, 0), i_szComponent);
}

bool StrategicCanvas::_ensureImage(const QRect &area)
{
    i_rctDraw = area;
    if (area.width() <= 0 || area.height() <= 0) {
        i_imgOffscreen = QImage();
        i_bImageValid = false;
        return false;
    }
    if (i_imgOffscreen.size() != area.size()) {
        // Opaque RGB32: painters that draw by exclusive-or (job images, selection frames) must
        // leave the alpha alone, which raster operations on an alpha format do not.
        i_imgOffscreen = QImage(area.size(), QImage::Format_RGB32);
        i_bImageValid = false;
    }
    return true;
}

void StrategicCanvas::_paintImage(const QList<PainterPtr> &painters, bool frame)
{
    QPainter graphics(&i_imgOffscreen);
    try {
        graphics.fillRect(i_imgOffscreen.rect(), i_colBackground);
        if (frame && i_colBorder) {
            graphics.setPen(*i_colBorder);
            graphics.setBrush(Qt::NoBrush);
            graphics.drawRect(-i_rctDraw.x(), -i_rctDraw.y(), getWidth() - 1, getHeight() - 1);
        }
        // The list may change under a painter that edits its viewer; paint a snapshot.
        const QList<PainterPtr> snapshot = painters;
        for (const PainterPtr &painter : snapshot) {
            graphics.save();
            painter->paint(*this, graphics);
            graphics.restore();
        }
    } catch (...) {
        // A failing painter ends the pass; what was painted so far is still shown.
        foundation::SimpleExceptionHandler::getInstance().handleException(
            std::current_exception());
    }
}

void StrategicCanvas::_paintOverlay(QPainter &graphics)
{
    if (i_overlayPainter_l.isEmpty()) {
        graphics.drawImage(i_rctDraw.topLeft(), i_imgOffscreen);
        return;
    }
    // Overlay figures may draw by exclusive-or against what lies below, which needs an opaque
    // RGB32 target: the widget's surface need not be one, so they are composed on a copy of the
    // image of the last pass and that copy is put on the screen.
    if (i_imgOverlay.size() != i_imgOffscreen.size())
        i_imgOverlay = QImage(i_imgOffscreen.size(), QImage::Format_RGB32);
    {
        QPainter o(&i_imgOverlay);
        o.setCompositionMode(QPainter::CompositionMode_Source);
        o.drawImage(0, 0, i_imgOffscreen);
        o.setCompositionMode(QPainter::CompositionMode_SourceOver);
        try {
            // Overlay painters use the same conversions as the painters, which address the
            // off-screen image of the drawn area.
            const QList<PainterPtr> snapshot = i_overlayPainter_l;
            for (const PainterPtr &painter : snapshot) {
                o.save();
                painter->paint(*this, o);
                o.restore();
            }
        } catch (...) {
            foundation::SimpleExceptionHandler::getInstance().handleException(
                std::current_exception());
        }
    }
    graphics.drawImage(i_rctDraw.topLeft(), i_imgOverlay);
}

void StrategicCanvas::paint(QPainter &graphics, const QRect &clip)
{
    if (!_ensureImage(_drawArea(clip)))
        return;
    _paintImage(i_viewPainter_l, true);
    i_bImageValid = true;
    _paintOverlay(graphics);
}

void StrategicCanvas::paintOverlay(QPainter &graphics, const QRect &clip)
{
    const QRect area = _drawArea(clip);
    if (!i_bImageValid || area != i_rctDraw || i_imgOffscreen.size() != area.size()) {
        paint(graphics, clip);
        return;
    }
    _paintOverlay(graphics);
}

void StrategicCanvas::paintPainter(QPainter &graphics, const PainterPtr &painter)
{
    // The whole canvas regardless of clip use, so conversions address the component itself.
    const bool useClip = i_bUseClip;
    i_bUseClip = false;
    if (_ensureImage(QRect(QPoint(0, 0), i_szComponent))) {
        if (painter)
            _paintImage({painter}, false);
        else
            _paintImage(i_viewPainter_l, false);
        graphics.drawImage(0, 0, i_imgOffscreen);
    }
    i_bUseClip = useClip;
    i_bImageValid = false;
}

void StrategicCanvas::paintPainter(QPainter &graphics)
{
    paintPainter(graphics, nullptr);
}

void StrategicCanvas::clear(QPainter &graphics)
{
    graphics.fillRect(QRect(QPoint(0, 0), i_szComponent), i_colBackground);
    i_bImageValid = false;
}

} // namespace kelp::gui
