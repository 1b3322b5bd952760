// The viewer canvas: millimetre conversion with the origin at the bottom right, painting order,
// the frame, failing painters and the overlay layer above the cached image.
#include "gui/AbStrategicViewerPainter.h"
#include "gui/StrategicCanvas.h"
#include "gui/ui/StrategicViewer.h"

#include "foundation/values/PtDouble.h"
#include "foundation/values/RectDouble.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace kelp::gui {
namespace {

using foundation::DimDouble;
using foundation::PtDouble;
using foundation::RectDouble;

// Fills a millimetre rectangle, converted by the canvas, and counts its passes.
class RectPainter final : public AbStrategicViewerPainter {
public:
    RectPainter(RectDouble mm, QColor color) : oMm(mm), oColor(color) {}
    // The rectangle is converted anew on each pass, so it follows the canvas's current size,
    // resolution and drawn area. Counting comes first, which lets a test tell a fresh painter pass
    // from a reused cached image.
    void paint(const StrategicCanvas &viewer, QPainter &g) override
    {
        ++iPasses;
        const RectDouble dot = viewer.convRectToDot(oMm);
        g.fillRect(QRectF(dot.getX(), dot.getY(), dot.getWidth(), dot.getHeight()), oColor);
    }
    // Public so that a test can move the rectangle between two passes; the next paint() picks up
    // the new value.
    RectDouble oMm;
    QColor oColor;
    int iPasses = 0;
};

// Throws before it draws anything, so whatever a test finds in the image came from the painters
// ahead of it.
class ThrowingPainter final : public AbStrategicViewerPainter {
public:
    void paint(const StrategicCanvas &, QPainter &) override
    {
        throw std::runtime_error("painter failed");
    }
};

// 25.4 dpi: one dot per millimetre, so expectations read as plain numbers.
StrategicCanvas makeCanvas(QSize size)
{
    StrategicCanvas canvas;
    canvas.setSize(size);
    canvas.setDpi(DimDouble(25.4, 25.4));
    return canvas;
}

// Runs one pass against an image of the canvas's current size and returns the result. The size is
// read on each call, so a canvas resized between two calls gets a matching target.
QImage paintInto(StrategicCanvas &canvas, const QRect &clip,
                 const std::function<void(StrategicCanvas &, QPainter &, const QRect &)> &pass)
{
    QImage target(canvas.getSize(), QImage::Format_ARGB32_Premultiplied);
    // Black differs from the white background the tests expect, so a pixel the pass failed to
    // cover cannot pass for background.
    target.fill(Qt::black);
    QPainter g(&target);
    pass(canvas, g, clip);
    // The painter has to let go of the image before it is returned, because the return value is
    // made before the local painter is destroyed.
    g.end();
    return target;
}

void fullPass(StrategicCanvas &canvas, QPainter &g, const QRect &clip)
{
    canvas.paint(g, clip);
}

// Goes through paintOverlay(), which calls the ordinary painters only when the cached image is out
// of date.
void overlayPass(StrategicCanvas &canvas, QPainter &g, const QRect &clip)
{
    canvas.paintOverlay(g, clip);
}

// A dot position is the canvas size minus millimetres times dpi / 25.4. At one dot per millimetre,
// 100 mm lands at 500 - 100 = 400 across and 300 - 100 = 200 down. The rectangle (10, 20, 30, 40)
// starts at 500 - (10 + 30) = 460 and 300 - (20 + 40) = 240 and keeps its size.
TEST(StrategicCanvas, ConvertsMillimetresFromTheBottomRightCorner)
{
    StrategicCanvas canvas = makeCanvas(QSize(500, 300));
    struct Case {
        const char *name;
        double mm;
        double x;
        double y;
    } cases[] = {{"origin is the far corner", 0.0, 500.0, 300.0},
                 {"positive values go left and up", 100.0, 400.0, 200.0},
                 {"negative values lie outside", -10.0, 510.0, 310.0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(canvas.convDoubleXToDot(c.mm), c.x);
        EXPECT_DOUBLE_EQ(canvas.convDoubleYToDot(c.mm), c.y);
        EXPECT_EQ(canvas.convPointToDot(PtDouble(c.mm, c.mm)), PtDouble(c.x, c.y));
    }
    // A rectangle's top-left in dots is its far corner in millimetres.
    EXPECT_EQ(canvas.convRectToDot(RectDouble(10, 20, 30, 40)), RectDouble(460, 240, 30, 40));

    // With other resolutions per axis each axis uses its own.
    canvas.setDpi(DimDouble(254.0, 127.0));
    // 254 dpi is 10 dots per millimetre, so 10 mm gives 500 - 100 = 400. On the other axis 127 dpi
    // is 5 dots, so 300 - 50 = 250.
    EXPECT_DOUBLE_EQ(canvas.convDoubleXToDot(10.0), 400.0);
    EXPECT_DOUBLE_EQ(canvas.convDoubleYToDot(10.0), 250.0);
}

TEST(StrategicCanvas, ClipUseAddressesTheOffscreenImageOfTheDrawnArea)
{
    StrategicCanvas canvas = makeCanvas(QSize(500, 300));
    canvas.setUseClip(true);
    // The image itself is of no interest here; the pass is run because it sets the drawn area that
    // the conversions below depend on.
    paintInto(canvas, QRect(100, 50, 200, 100), fullPass);
    // The clip is widened by one pixel on every side.
    EXPECT_EQ(canvas.getDrawArea(), QRect(99, 49, 202, 102));
    // Coordinates now count from the drawn area's corner: 500 - 99 = 401 across and 300 - 49 = 251
    // down.
    EXPECT_DOUBLE_EQ(canvas.convDoubleXToDot(0.0), 401.0);
    EXPECT_DOUBLE_EQ(canvas.convDoubleYToDot(0.0), 251.0);
}

TEST(StrategicCanvas, PaintsPaintersInOrderOnTheBackgroundWithAFrame)
{
    StrategicCanvas canvas = makeCanvas(QSize(100, 80));
    canvas.setBorderColor(QColor(Qt::red));
    // On the 100 x 80 canvas this covers x from 50 and y from 30 to the bottom right corner; the
    // next one covers x from 80 and y from 60, wholly inside it.
    auto under = std::make_shared<RectPainter>(RectDouble(0, 0, 50, 50), QColor(Qt::blue));
    auto over = std::make_shared<RectPainter>(RectDouble(0, 0, 20, 20), QColor(Qt::green));
    canvas.addPainter(under);
    canvas.addPainter(over);
    // A null painter must not disturb the pass: the pixel checks below run with it added.
    canvas.addPainter(nullptr);

    // The null clip stands for the whole canvas here, as the checks in opposite corners show.
    const QImage image = paintInto(canvas, QRect(), fullPass);
    EXPECT_EQ(image.pixelColor(95, 75), QColor(Qt::green)) << "later painter on top";
    EXPECT_EQ(image.pixelColor(60, 40), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(20, 20), QColor(Qt::white)) << "background";
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::red)) << "frame";
    // Column 99 belongs to the frame, yet the blue rectangle reaches it, so the frame has to be
    // drawn before the painters.
    EXPECT_EQ(image.pixelColor(99, 40), QColor(Qt::blue)) << "painters cover the frame";

    canvas.removePainter(over);
    const QImage after = paintInto(canvas, QRect(), fullPass);
    EXPECT_EQ(after.pixelColor(95, 75), QColor(Qt::blue));
}

// The canvas must catch the exception inside paint(). The painter before the failing one has run
// once, the one after it not at all, and the partial image still reaches the target.
TEST(StrategicCanvas, FailingPainterEndsThePassWithoutEscaping)
{
    StrategicCanvas canvas = makeCanvas(QSize(100, 80));
    auto before = std::make_shared<RectPainter>(RectDouble(0, 0, 50, 50), QColor(Qt::blue));
    auto after = std::make_shared<RectPainter>(RectDouble(0, 0, 20, 20), QColor(Qt::green));
    canvas.addPainter(before);
    canvas.addPainter(std::make_shared<ThrowingPainter>());
    canvas.addPainter(after);

    QImage image;
    EXPECT_NO_THROW(image = paintInto(canvas, QRect(), fullPass));
    EXPECT_EQ(before->iPasses, 1);
    EXPECT_EQ(after->iPasses, 0);
    // What was painted before the failure is still shown.
    EXPECT_EQ(image.pixelColor(95, 75), QColor(Qt::blue));
}

// Overlay painters lie on top of a cached image of background, frame and painters. Moving an
// overlay therefore needs only that image copied again and the overlay redrawn, while a change to
// the canvas itself must make the next overlay pass run the painters.
TEST(StrategicCanvas, OverlayPassReusesTheCachedImageAndErasesTheOldFrame)
{
    StrategicCanvas canvas = makeCanvas(QSize(100, 80));
    auto content = std::make_shared<RectPainter>(RectDouble(0, 0, 50, 50), QColor(Qt::blue));
    auto frame = std::make_shared<RectPainter>(RectDouble(0, 0, 10, 10), QColor(Qt::yellow));
    canvas.addPainter(content);
    canvas.addOverlayPainter(frame);

    QImage image = paintInto(canvas, QRect(), fullPass);
    EXPECT_EQ(content->iPasses, 1);
    EXPECT_EQ(image.pixelColor(95, 75), QColor(Qt::yellow)) << "overlay above the painters";

    // Moving the frame needs no painter pass, and the old frame is gone.
    frame->oMm = RectDouble(60, 0, 10, 10);
    // At 60 mm the 10 mm square starts at 100 - 70 = 30, so (35, 75) turns yellow and (95, 75)
    // shows the cached blue again.
    image = paintInto(canvas, QRect(), overlayPass);
    EXPECT_EQ(content->iPasses, 1);
    EXPECT_EQ(image.pixelColor(95, 75), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(35, 75), QColor(Qt::yellow));

    // The changes pile up on one canvas in this order, so each one has to outdate an image that
    // the case before it left valid.
    struct Case {
        const char *name;
        std::function<void()> change;
    } cases[] = {
        {"painter added", [&] { canvas.addPainter(std::make_shared<RectPainter>(
                                    RectDouble(90, 70, 1, 1), QColor(Qt::black))); }},
        {"resolution changed", [&] { canvas.setDpi(DimDouble(50.8, 50.8)); }},
        {"resized", [&] { canvas.setSize(QSize(120, 80)); }},
        {"told so", [&] { canvas.invalidate(); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Read anew in each round, since the counter keeps growing over the cases.
        const int passes = content->iPasses;
        c.change();
        paintInto(canvas, QRect(), overlayPass);
        EXPECT_EQ(content->iPasses, passes + 1) << "an out-of-date image is painted anew";
        // A second overlay pass without a change must find the image valid again, so the count
        // stays where it was.
        paintInto(canvas, QRect(), overlayPass);
        EXPECT_EQ(content->iPasses, passes + 1);
    }
}

// With clip use the offscreen image starts at 49, so the overlay's left edge converts to 100 - 49
// - 10 = 41 there and must still arrive at 90 on the target. Hence 95 is yellow and 85 is
// background.
TEST(StrategicCanvas, OverlayUsesTheSameCoordinatesWithClipUse)
{
    StrategicCanvas canvas = makeCanvas(QSize(100, 80));
    canvas.setUseClip(true);
    auto frame = std::make_shared<RectPainter>(RectDouble(0, 0, 10, 10), QColor(Qt::yellow));
    canvas.addOverlayPainter(frame);
    const QImage image = paintInto(canvas, QRect(50, 40, 50, 40), fullPass);
    EXPECT_EQ(image.pixelColor(95, 75), QColor(Qt::yellow));
    EXPECT_EQ(image.pixelColor(85, 75), QColor(Qt::white));
}

// paintPainter() ignores both the other painters and the drawn area left by an earlier clipped
// pass. Since it does not leave the normal content behind, the cached image must count as invalid
// afterwards.
TEST(StrategicCanvas, PaintPainterShowsOnlyThatPainterOnTheWholeCanvas)
{
    StrategicCanvas canvas = makeCanvas(QSize(100, 80));
    canvas.setUseClip(true);
    canvas.setBorderColor(QColor(Qt::red));
    auto blue = std::make_shared<RectPainter>(RectDouble(0, 0, 50, 50), QColor(Qt::blue));
    // Covers x 20 to 39 and y 60 to 79, clear of the blue rectangle, so each painter can be
    // checked by a pixel of its own.
    auto green = std::make_shared<RectPainter>(RectDouble(60, 0, 20, 20), QColor(Qt::green));
    canvas.addPainter(blue);
    canvas.addPainter(green);
    paintInto(canvas, QRect(), fullPass);

    QImage image = paintInto(canvas, QRect(), [&](StrategicCanvas &c, QPainter &g, const QRect &) {
        c.paintPainter(g, green);
    });
    EXPECT_EQ(image.pixelColor(95, 75), QColor(Qt::white)) << "other painters left out";
    EXPECT_EQ(image.pixelColor(30, 75), QColor(Qt::green)) << "whole canvas despite clip use";
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::white)) << "no frame";
    EXPECT_FALSE(canvas.isImageValid());

    image = paintInto(canvas, QRect(), [](StrategicCanvas &c, QPainter &g, const QRect &) {
        c.clear(g);
    });
    EXPECT_EQ(image.pixelColor(30, 75), QColor(Qt::white));
}

// Checks the widget around the canvas: its size becomes the canvas size, so the origin converts to
// 100, and painters and border colour set on the widget show up in what it draws.
TEST(StrategicViewer, ShowsItsPaintersWithTheFrame)
{
    StrategicViewer viewer;
    viewer.resize(100, 80);
    viewer.setDpi(DimDouble(25.4, 25.4));
    auto blue = std::make_shared<RectPainter>(RectDouble(0, 0, 50, 50), QColor(Qt::blue));
    auto green = std::make_shared<RectPainter>(RectDouble(60, 0, 20, 20), QColor(Qt::green));
    viewer.addPainter(blue);
    viewer.addPainter(green);
    viewer.setBorderColor(QColor(Qt::red));

    // Grabbing renders the widget into a pixmap without a visible window.
    QImage image = viewer.grab().toImage();
    EXPECT_EQ(image.pixelColor(95, 75), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(30, 75), QColor(Qt::green));
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(viewer.convDoubleXToDot(0.0), 100.0);
}

} // namespace
} // namespace kelp::gui
