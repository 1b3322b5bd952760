// The two drawing modes of the layout previews: exclusive-or against a background colour
// (drawing the same figure twice restores what was below it) and plain painting. Exclusive-or
// is the raster operation on the canvas's opaque RGB32 image, with the colour pre-XORed with
// the background and antialiasing off. Stateless; GUI thread.
#pragma once

#include <QtGui/QColor>
#include <QtCore/QLine>
#include <QtCore/QLineF>
#include <QtCore/QList>
#include <QtCore/QRectF>

class QImage;
class QPainter;

namespace kelp::layout {

class XorPaint {
public:
    // The colour that, XORed onto the background, shows as color.
    static QColor xorColor(const QColor &color, const QColor &background);
    // Exclusive-or mode against background; the pen and brush colours must come from xorColor.
    static void setXorMode(QPainter &graphics);
    static void setPaintMode(QPainter &graphics);
    // An image that, drawn in exclusive-or mode, shows as image over background.
    static QImage xorImage(const QImage &image, const QColor &background);
    // While one lives, images drawn in exclusive-or mode against white are drawn as they are
    // and show as themselves over white: the painter inverts each source pixel before XORing
    // it, which gives the pixels that drawing xorImage(image, Qt::white) gives, without
    // making that copy. In paint mode it changes nothing.
    class WhiteImageScope {
    public:
        explicit WhiteImageScope(QPainter &graphics);
        ~WhiteImageScope();
        WhiteImageScope(const WhiteImageScope &) = delete;
        WhiteImageScope &operator=(const WhiteImageScope &) = delete;

    private:
        QPainter &i_oGraphics;
        bool i_bXor;
    };
    // What a WhiteImageScope draws of image so that it matches xorImage(image, Qt::white):
    // image itself, or its opaque RGB32 form when it has an alpha channel (xorImage drops the
    // alpha, which drawing the image would blend).
    static QImage whiteXorSource(const QImage &image);
    // A dashed rectangle outline: width in dots (whole), dashes and gaps of dash dots, the
    // pattern starting offset dots in. Drawn as adjacent one-dot cosmetic outlines, which the
    // raster engine dashes itself (a wide dashed pen would be stroked as a path, far slower
    // with hundreds of jobs) and which never cover a pixel twice, as exclusive-or needs.
    static void drawDashedRect(QPainter &graphics, const QRectF &rect, const QColor &color,
                               int width, double dash, double offset);
    // Horizontal and vertical lines one dot wide by exclusive-or, color from xorColor. On an
    // unclipped, unshared RGB32 image without scaling the pixels are flipped in place: a tall
    // line is a span a row to the raster engine, which would cost far more. Other lines and
    // targets are drawn by the painter in exclusive-or mode.
    static void drawXorLines(QPainter &graphics, const QList<QLine> &lines, const QColor &color);
    // A dashed line one dot wide.
    static void drawDashedLine(QPainter &graphics, const QLineF &line, const QColor &color,
                               double dash, double offset);
};

} // namespace kelp::layout
