// The two drawing modes of the layout previews: exclusive-or against a background colour
// (drawing the same figure twice restores what was below it) and plain painting. Exclusive-or
// is the raster operation on the canvas's opaque RGB32 image, with the colour pre-XORed with
// the background and antialiasing off. Stateless; GUI thread.
#pragma once

#include <QtGui/QColor>
#include <QtGui/QPen>

class QImage;
class QPainter;

namespace kelp::layout {

class XorPaint {
public:
    // The colour that, XORed onto the background, shows as color.
    static QColor xorColor(const QColor &color, const QColor &background);
    // Exclusive-or mode against background; the pen and brush colours must come from xorColor.
    static void setXorMode(QPainter &g);
    static void setPaintMode(QPainter &g);
    // An image that, drawn in exclusive-or mode, shows as image over background.
    static QImage xorImage(const QImage &image, const QColor &background);
    // Dashed strokes: width in dots, dash and gap lengths in dots, offset in dots; flat caps,
    // miter joins.
    static QPen dashPen(const QColor &color, double width, double dash, double offset,
                        double miterLimit);
};

} // namespace kelp::layout
