/*
 * Paints a job's page pictures, its plain box and its bands and lines, taking each colour or
 * picture in the form that suits the painter's current composition mode. Pictures come through a
 * cache filled page by page, and go out either whole or as the pixel range worked out from a
 * rectangle in millimetres. Pictures are placed at (0, 0), so the caller must set the transform
 * first, while boxes, bands and lines carry their own coordinates. The composition mode must also
 * be set beforehand, and be the same for the paint that erases as for the one that drew.
 */
#include "layout/JobDrawer.h"

#include "layout/XorPaint.h"

#include "editor/EditJobStructure.h"

#include "jobmodel/XmlEdit.h"
#include "jobmodel/XmlSpool.h"

#include "gui/ResourceLoader.h"
#include "gui/StrategicCanvas.h"

#include "foundation/values/SizeCalc.h"

#include <QtGui/QPainter>

namespace kelp::layout {

using foundation::DimDouble;
using foundation::RectDouble;

namespace {

long roundPx(double value)
{
    return static_cast<long>(foundation::SizeCalc::roundDecimal(value, 0));
}

// The edge band's texture, read once per process.
const QImage &edgeTexture(bool xorWithWhite)
{
    static const QImage plain = [] {
        QImage image = gui::ResourceLoader::getInstance()
                           .getImage(QString::fromLatin1(JobDrawer::EDGE_IMAGE))
                           .value_or(QImage());
        // Without the resource the band falls back to a flat tile in the extension colour, so the
        // brush still has a picture to fill with.
        if (image.isNull()) {
            image = QImage(10, 10, QImage::Format_RGB32);
            image.fill(JobDrawer::colorAreaExtend());
        }
        return image.scaled(10, 10).convertToFormat(QImage::Format_RGB32);
    }();
    // Built from plain, which must therefore be initialised first.
    static const QImage xored = XorPaint::xorImage(plain, Qt::white);
    return xorWithWhite ? xored : plain;
}

} // namespace

// A null job leaves the lists empty, so _image finds no page in range and does not touch the job
// pointer. The reverse flag is read once here; a later change to it does not reach this drawer.
JobDrawer::JobDrawer(std::shared_ptr<editor::EditJobStructure> job)
    : i_strctEditJob(std::move(job))
{
    if (!i_strctEditJob)
        return;
    const jobmodel::XmlEdit *edit = i_strctEditJob->getEditParam();
    i_bNegative = edit && edit->queryReverse();
    const int count = i_strctEditJob->getJobImageCount();
    // The three lists share one index, page - 1, and must keep the same length.
    i_imgJob_a.resize(count);
    i_imgXor_a.resize(count);
    i_bTaken_a.fill(false, count);
}

bool JobDrawer::isXorMode(const QPainter &graphics)
{
    // Just this one raster operation counts; any other composition mode is treated as ordinary
    // painting.
    return graphics.compositionMode() == QPainter::RasterOp_SourceXorDestination;
}

QColor JobDrawer::modeColor(const QPainter &graphics, const QColor &c)
{
    return isXorMode(graphics) ? XorPaint::xorColor(c, Qt::white) : c;
}

// Gives null for a page outside 1 to the image count and for a page whose picture is null. The
// pointer leads into the drawer's own lists, so it must not outlive the drawer.
const QImage *JobDrawer::_image(const QPainter &graphics, int page) const
{
    if (page < 1 || page > i_imgJob_a.size())
        return nullptr;
    const qsizetype at = page - 1;
    // Each page's picture is taken from the job when it is first drawn, and kept.
    if (!i_bTaken_a.at(at)) {
        // Marked before the picture is fetched, so a page that yields a null picture is not asked
        // for again.
        i_bTaken_a[at] = true;
        i_imgJob_a[at] = i_bNegative ? i_strctEditJob->getNegativeImage(page)
                                     : i_strctEditJob->getJobImage(page);
        i_imgXor_a[at] = XorPaint::whiteXorSource(i_imgJob_a.at(at));
    }
    const QImage &image = isXorMode(graphics) ? i_imgXor_a.at(at) : i_imgJob_a.at(at);
    return image.isNull() ? nullptr : &image;
}

void JobDrawer::drawJob(const gui::StrategicCanvas &, QPainter &graphics, int page) const
{
    if (const QImage *image = _image(graphics, page)) {
        XorPaint::WhiteImageScope mode(graphics);
        graphics.drawImage(QPointF(0.0, 0.0), *image);
    }
}

// Maps the rectangle back through mirror and rotation onto the unrotated preview, then turns
// millimetres into preview pixels.
JobDrawer::Partial JobDrawer::partialRange(const DimDouble &outputMm, const QSize &previewPx,
                                           int rotate, bool mirror, std::optional<int> addRotate,
                                           const RectDouble &rect)
{
    DimDouble s = outputMm;
    int r = rotate;
    if (addRotate) {
        // Brings the sum into 0 to 359: 270 + 180 gives 90. The second modulo is needed because %
        // keeps the sign in C++, so a sum of -90 would stay negative instead of becoming 270.
        r = (((r + *addRotate) % 360) + 360) % 360;
        if (*addRotate == 90 || *addRotate == 270)
            s = DimDouble(s.getHeight(), s.getWidth());
    }
    // The preview is not rotated, so after a quarter turn its width runs along the output's
    // height. For 200 x 100 mm at 90 degrees and a preview of 1000 x 2000 pixels, sw is 100 and sh
    // is 200, which makes both resolutions 254 dpi.
    const bool quarter = r == 90 || r == 270;
    const double sw = quarter ? s.getHeight() : s.getWidth();
    const double sh = quarter ? s.getWidth() : s.getHeight();
    const double dpiX = previewPx.width() / sw * 25.4;
    const double dpiY = previewPx.height() / sh * 25.4;
    Partial result;
    // Any other angle gives an empty part, for which drawPartial paints nothing.
    if (r != 0 && r != 90 && r != 180 && r != 270)
        return result;
    const double w = quarter ? rect.getHeight() : rect.getWidth();
    const double h = quarter ? rect.getWidth() : rect.getHeight();
    result.oDestination = QSize(static_cast<int>(roundPx(dpiX * w / 25.4)),
                                static_cast<int>(roundPx(dpiY * h / 25.4)));
    const double Sw = s.getWidth();
    const double Sh = s.getHeight();
    const double x = rect.getX();
    const double y = rect.getY();
    const double rw = rect.getWidth();
    const double rh = rect.getHeight();
    double x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    // Unmirrored and unrotated, the rectangle is measured from the preview's far right and bottom
    // edges. With Sw = 200, x = 10 and rw = 50 the source runs from 140 to 190, and mirrored from
    // 10 to 60. In each case the mirror reverses the preview's x range and leaves y alone.
    switch (r) {
    case 0:
        if (mirror) { x0 = x; x1 = x + rw; } else { x0 = Sw - x - rw; x1 = Sw - x; }
        y0 = Sh - y - rh;
        y1 = Sh - y;
        break;
    case 90:
        if (mirror) { x0 = Sh - y - rh; x1 = Sh - y; } else { x0 = y; x1 = y + rh; }
        y0 = Sw - x - rw;
        y1 = Sw - x;
        break;
    case 180:
        if (mirror) { x0 = Sw - x - rw; x1 = Sw - x; } else { x0 = x; x1 = x + rw; }
        y0 = y;
        y1 = y + rh;
        break;
    default: // 270
        if (mirror) { x0 = y; x1 = y + rh; } else { x0 = Sh - y - rh; x1 = Sh - y; }
        y0 = x;
        y1 = x + rw;
        break;
    }
    // Both edges are rounded and the size is their difference, so neighbouring parts that share an
    // edge in millimetres also share it in pixels. Rounding a width by itself could leave a gap or
    // an overlap of one pixel.
    const long sx0 = roundPx(x0 * dpiX / 25.4);
    const long sx1 = roundPx(x1 * dpiX / 25.4);
    const long sy0 = roundPx(y0 * dpiY / 25.4);
    const long sy1 = roundPx(y1 * dpiY / 25.4);
    result.oSource = QRect(static_cast<int>(sx0), static_cast<int>(sy0),
                           static_cast<int>(sx1 - sx0), static_cast<int>(sy1 - sy0));
    return result;
}

void JobDrawer::drawPartial(const gui::StrategicCanvas &viewer, QPainter &graphics, int page,
                            const std::optional<RectDouble> &rect) const
{
    const QImage *image = _image(graphics, page);
    if (image == nullptr)
        return;
    if (!rect) {
        XorPaint::WhiteImageScope mode(graphics);
        graphics.drawImage(QPointF(0.0, 0.0), *image);
        return;
    }
    // The job pointer needs no check here, since a picture exists only if the constructor was
    // given a job.
    const jobmodel::XmlEdit *edit = i_strctEditJob->getEditParam();
    const jobmodel::XmlSpool *spool = i_strctEditJob->getSpoolInfo();
    if (edit == nullptr || spool == nullptr)
        return;
    const Partial part = partialRange(edit->getScale().value_or(DimDouble()),
                                      spool->getPreviewSize().value_or(QSize()),
                                      edit->queryRotate(), edit->queryMirror(), i_iAddRotate,
                                      *rect);
    // A rectangle too thin to cover a pixel ends here.
    if (part.oSource.isEmpty() || part.oDestination.isEmpty())
        return;
    XorPaint::WhiteImageScope mode(graphics);
    // Stretches the source to the destination size, which was rounded separately and may differ
    // from it by a pixel.
    graphics.drawImage(QRectF(QPointF(0.0, 0.0), QSizeF(part.oDestination)), *image,
                       QRectF(part.oSource));
}

void JobDrawer::drawSimplicity(const gui::StrategicCanvas &, QPainter &graphics,
                               const QRectF &shape) const
{
    graphics.fillRect(shape, modeColor(graphics, colorSimple()));
    // The outline in paint mode, so a second exclusive-or paint of the box leaves it.
    const QPainter::CompositionMode mode = graphics.compositionMode();
    // The composition mode is put back at the end, but the pen and brush set here stay on the
    // painter.
    XorPaint::setPaintMode(graphics);
    graphics.setPen(QPen(colorSimpleBorder(), 1.0));
    graphics.setBrush(Qt::NoBrush);
    graphics.drawRect(shape);
    graphics.setCompositionMode(mode);
}

void JobDrawer::drawCutline(const gui::StrategicCanvas &, QPainter &graphics,
                            const QRectF &shape) const
{
    XorPaint::drawDashedRect(graphics, shape, modeColor(graphics, colorCutline()), 1, 10.0, 10.0);
}

void JobDrawer::drawOverlapLine(const gui::StrategicCanvas &, QPainter &graphics,
                                const QLineF &line) const
{
    XorPaint::drawDashedLine(graphics, line, modeColor(graphics, colorOverlapLine()), 2.0, 0.0);
}

namespace {

// outer less inner as at most four bands (top, bottom, left, right), which fill as plain
// rectangles.
QList<QRectF> bandRects(const QRectF &outer, const QRectF &inner)
{
    // Clipped to outer, so an inner rectangle that sticks out cannot produce bands of negative
    // size.
    const QRectF hole = outer.intersected(inner);
    // With no overlap there is no hole to leave out, and the whole of outer is filled.
    if (hole.isEmpty())
        return {outer};
    QList<QRectF> bands;
    // Top and bottom take the full width, left and right just the height of the hole, so the bands
    // do not overlap; in exclusive-or mode a doubly painted corner would cancel itself. For 100 x
    // 80 around a hole of 80 x 60 at (10, 10), the bands are two of 100 x 10 and two of 10 x 60.
    if (hole.top() > outer.top())
        bands.append(QRectF(outer.left(), outer.top(), outer.width(), hole.top() - outer.top()));
    if (outer.bottom() > hole.bottom())
        bands.append(
            QRectF(outer.left(), hole.bottom(), outer.width(), outer.bottom() - hole.bottom()));
    if (hole.left() > outer.left())
        bands.append(QRectF(outer.left(), hole.top(), hole.left() - outer.left(), hole.height()));
    if (outer.right() > hole.right())
        bands.append(QRectF(hole.right(), hole.top(), outer.right() - hole.right(), hole.height()));
    return bands;
}

} // namespace

void JobDrawer::drawExtend(const gui::StrategicCanvas &, QPainter &graphics, const QRectF &outer,
                           const QRectF &inner) const
{
    const QColor color = modeColor(graphics, colorAreaExtend());
    for (const QRectF &band : bandRects(outer, inner))
        graphics.fillRect(band, color);
}

void JobDrawer::drawEdge(const gui::StrategicCanvas &, QPainter &graphics, const QRectF &outer,
                         const QRectF &inner) const
{
    // The texture repeats every 10 dots from the drawing origin.
    const QBrush brush(edgeTexture(isXorMode(graphics)));
    // A fixed origin keeps the pattern continuous from band to band and lets a second exclusive-or
    // paint meet the same texture pixels.
    graphics.setBrushOrigin(0, 0);
    for (const QRectF &band : bandRects(outer, inner))
        graphics.fillRect(band, brush);
}

} // namespace kelp::layout
