#include "layout/XorPaint.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>

namespace kelp::layout {

QColor XorPaint::xorColor(const QColor &color, const QColor &background)
{
    return QColor::fromRgb((color.rgb() ^ background.rgb()) | 0xff000000u);
}

void XorPaint::setXorMode(QPainter &g)
{
    g.setRenderHint(QPainter::Antialiasing, false);
    g.setRenderHint(QPainter::SmoothPixmapTransform, false);
    g.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
}

void XorPaint::setPaintMode(QPainter &g)
{
    g.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

QImage XorPaint::xorImage(const QImage &image, const QColor &background)
{
    if (image.isNull())
        return image;
    QImage result = image.convertToFormat(QImage::Format_RGB32);
    const QRgb mask = background.rgb() & 0x00ffffffu;
    for (int y = 0; y < result.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x)
            line[x] ^= mask;
    }
    return result;
}

QPen XorPaint::dashPen(const QColor &color, double width, double dash, double offset,
                       double miterLimit)
{
    QPen pen(color);
    pen.setWidthF(width);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    pen.setMiterLimit(miterLimit);
    // Qt measures dashes in pen widths.
    const double unit = width > 0.0 ? width : 1.0;
    pen.setDashPattern({dash / unit, dash / unit});
    pen.setDashOffset(offset / unit);
    return pen;
}

} // namespace kelp::layout
