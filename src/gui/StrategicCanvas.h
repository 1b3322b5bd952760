// The headless heart of a viewer canvas: the ordered painter list, the resolution, the
// millimetre-to-dot conversion (origin at the bottom right) and the off-screen image the painters
// draw into, plus an overlay layer drawn above the cached image. The widget StrategicViewer owns
// one; GUI thread only (or any single thread when used without a widget).
#pragma once

#include "foundation/values/DimDouble.h"

#include <QtCore/QList>
#include <QtCore/QRect>
#include <QtCore/QSize>
#include <QtGui/QColor>
#include <QtGui/QImage>

#include <memory>
#include <optional>

class QPainter;

namespace kelp::foundation {
class PtDouble;
class RectDouble;
} // namespace kelp::foundation

namespace kelp::gui {

class AbStrategicViewerPainter;

class StrategicCanvas {
public:
    using PainterPtr = std::shared_ptr<AbStrategicViewerPainter>;

    StrategicCanvas();

    // Painters are painted first to last; a null painter is ignored.
    void addPainter(const PainterPtr &painter);
    void addPainter(const QList<PainterPtr> &painters);
    void removePainter(const PainterPtr &painter);
    void clearPainter();
    const QList<PainterPtr> &getPainters() const { return i_viewPainter_l; }

    // Overlay painters (selection, move and rubber-band frames) are drawn above the cached image
    // on every pass and never into it, so moving a frame needs no painter pass: the next
    // overlay-only pass erases the old frame by copying the cached image again.
    void addOverlayPainter(const PainterPtr &painter);
    void removeOverlayPainter(const PainterPtr &painter);
    void clearOverlayPainter();
    const QList<PainterPtr> &getOverlayPainters() const { return i_overlayPainter_l; }

    // Width = horizontal, height = vertical dots per inch. Unset until the owner sets it; an
    // unset (or zero) resolution converts every length to 0 dots and rulers draw nothing.
    void setDpi(const foundation::DimDouble &dpi);
    foundation::DimDouble getDpi() const { return i_dmDpi.value_or(foundation::DimDouble()); }
    bool hasDpi() const { return i_dmDpi.has_value(); }

    // std::nullopt: no frame.
    void setBorderColor(const std::optional<QColor> &color);
    std::optional<QColor> getBorderColor() const { return i_colBorder; }
    void setBackground(const QColor &color);
    QColor getBackground() const { return i_colBackground; }
    void setUseClip(bool useClip);
    bool isUseClip() const { return i_bUseClip; }

    // The component's size in pixels (the widget keeps it current).
    void setSize(const QSize &size);
    QSize getSize() const { return i_szComponent; }
    int getWidth() const { return i_szComponent.width(); }
    int getHeight() const { return i_szComponent.height(); }
    // The part of the component in sight (a ruler scrolled in its header shows only part of
    // itself), in component pixels; empty when unknown, as before the first paint.
    void setShownArea(const QRect &shown) { i_rctShown = shown; }
    QRect getShownArea() const { return i_rctShown; }
    // The area of the last pass in component pixels; empty before the first pass.
    QRect getDrawArea() const { return i_rctDraw; }

    // Millimetres to dots: x grows to the left from the right edge, y upward from the bottom;
    // with clip use the results address the off-screen image of the drawn area.
    double convDoubleXToDot(double mm) const;
    double convDoubleYToDot(double mm) const;
    foundation::PtDouble convPointToDot(const foundation::PtDouble &mm) const;
    foundation::RectDouble convRectToDot(const foundation::RectDouble &mm) const;

    // A full pass: every painter into the off-screen image of the drawn area, the image onto
    // graphics, then the overlay layer. clip is the repaint region's bounds (used only with clip
    // use).
    void paint(QPainter &graphics, const QRect &clip);
    // Copies the image of the last pass again and draws the overlay layer; falls back to a full
    // pass when there is no valid image for this drawn area (painters changed, resized, ...).
    void paintOverlay(QPainter &graphics, const QRect &clip);
    // The whole component, cleared, with only painter on it (all painters when null); no frame
    // and no overlay. Leaves the cached image invalid, since it no longer shows all painters.
    void paintPainter(QPainter &graphics, const PainterPtr &painter);
    void paintPainter(QPainter &graphics);
    // The whole component in the background colour.
    void clear(QPainter &graphics);

    // Tells the canvas that what a painter shows changed, so the next overlay-only pass repaints.
    void invalidate() { i_bImageValid = false; }
    bool isImageValid() const { return i_bImageValid; }

private:
    QRect _drawArea(const QRect &clip) const;
    bool _ensureImage(const QRect &area);
    // Paints the given painters into the image; reports a painter's failure and stops the pass.
    void _paintImage(const QList<PainterPtr> &painters, bool frame);
    // Puts the image of the last pass on graphics with the overlay layer above it.
    void _paintOverlay(QPainter &graphics);

    bool i_bUseClip = false;
    QList<PainterPtr> i_viewPainter_l;
    QList<PainterPtr> i_overlayPainter_l;
    QRect i_rctDraw;
    QRect i_rctShown;
    QImage i_imgOffscreen;
    QImage i_imgOverlay;
    std::optional<QColor> i_colBorder;
    std::optional<foundation::DimDouble> i_dmDpi;
    QColor i_colBackground;
    QSize i_szComponent;
    bool i_bImageValid = false;
};

} // namespace kelp::gui
