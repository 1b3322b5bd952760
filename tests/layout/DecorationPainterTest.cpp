// The decoration painters rendered to pictures: roll media bands, twin rolls, the LED pointer's
// points and labels, the register mark and the trimming frame.
#include "LayoutTestSupport.h"

#include "layout/AreaPainters.h"
#include "layout/MarkPainters.h"

#include "foundation/logging/LiteralLocalizer.h"

#include <gtest/gtest.h>

#include <QtGui/QFont>
#include <QtGui/QFontMetrics>

namespace kelp::layout {
namespace {

using namespace layouttest;

const QColor kBackground(235, 235, 235);
const QColor kMagenta(255, 0, 255);
const QColor kGreen(0, 255, 0);

class DecorationPainterTest : public LayoutFixture {
protected:
    // A 72-dpi canvas of that size (one dot = 25.4 / 72 mm) with the preview's background.
    static gui::StrategicCanvas canvas(QSize size)
    {
        gui::StrategicCanvas c = canvasOf(size);
        c.setBackground(kBackground);
        return c;
    }

    // mm of a number of dots at 72 dpi.
    static double mm(double dots) { return dots * 25.4 / 72.0; }

    // The bounding box of the pixels of that colour; empty when none.
    static QRect boxOf(const QImage &image, const QColor &color)
    {
        QRect box;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y) == color)
                    box |= QRect(x, y, 1, 1);
        return box;
    }

    static int countOf(const QImage &image, const QColor &color)
    {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += image.pixelColor(x, y) == color ? 1 : 0;
        return n;
    }

    static QFontMetrics labelMetrics()
    {
        QFont font(QStringLiteral("Courier"));
        font.setStyleHint(QFont::TypeWriter);
        font.setPixelSize(PainterLedPointer::FONT_POINT);
        font.setStyleStrategy(QFont::NoAntialias);
        return QFontMetrics(font);
    }
};

TEST_F(DecorationPainterTest, RollMediaBandIsOpenUpwardsOnlyForAnEndlessRoll)
{
    // The print area from dot 40 to 160 across, starting 30 dots above the bottom; 60 tall.
    gui::StrategicCanvas c = canvas(QSize(200, 150));
    auto media = std::make_shared<PainterMediaSize>();
    c.addPainter(media);
    const RectDouble area(mm(40), mm(30), mm(120), mm(60));

    media->setPrintArea(RectDouble(area.getX(), area.getY(), area.getWidth(), 0.0), true);
    const QImage endless = render(c);
    // White from the top down to the print start (y 120), black sides, no bottom line above it.
    EXPECT_EQ(endless.pixelColor(100, 0), QColor(Qt::white));
    EXPECT_EQ(endless.pixelColor(100, 100), QColor(Qt::white));
    EXPECT_EQ(endless.pixelColor(39, 60), QColor(Qt::black));
    EXPECT_EQ(endless.pixelColor(159, 60), QColor(Qt::black));
    EXPECT_EQ(endless.pixelColor(100, 119), QColor(Qt::black));
    EXPECT_EQ(endless.pixelColor(100, 125), kBackground);

    media->setPrintArea(area, false);
    c.invalidate();
    const QImage limited = render(c);
    // A closed white rectangle with a black border from y 59 to 119.
    EXPECT_EQ(limited.pixelColor(100, 30), kBackground);
    EXPECT_EQ(limited.pixelColor(100, 59), QColor(Qt::black));
    EXPECT_EQ(limited.pixelColor(100, 90), QColor(Qt::white));
    EXPECT_EQ(limited.pixelColor(100, 119), QColor(Qt::black));
    EXPECT_EQ(limited.pixelColor(39, 90), QColor(Qt::black));
    EXPECT_EQ(limited.pixelColor(100, 125), kBackground);
}

TEST_F(DecorationPainterTest, TwinRollFillsBothBandsBeforeEitherBorder)
{
    gui::StrategicCanvas c = canvas(QSize(200, 150));
    auto twin = std::make_shared<PainterTwinRoll>();
    c.addPainter(twin);
    // The right roll (smaller scan) from dot 100 to 180, the left from 20 to 110: they overlap.
    twin->setPrintArea(RectDouble(mm(90), mm(30), mm(90), 0.0),
                       RectDouble(mm(20), mm(30), mm(80), 0.0));
    const QImage picture = render(c);
    if (!qEnvironmentVariableIsEmpty("KELP_SCREENSHOT_DIR"))
        picture.save(qEnvironmentVariable("KELP_SCREENSHOT_DIR") + QStringLiteral("/TwinRoll.png"));
    // The left roll's right border (x 109) inside the right roll's band stays black, and the
    // right roll's left border (x 99) inside the left band too.
    EXPECT_EQ(picture.pixelColor(109, 60), QColor(Qt::black));
    EXPECT_EQ(picture.pixelColor(99, 60), QColor(Qt::black));
    EXPECT_EQ(picture.pixelColor(60, 60), QColor(Qt::white));
    EXPECT_EQ(picture.pixelColor(140, 60), QColor(Qt::white));
    EXPECT_EQ(picture.pixelColor(10, 60), kBackground);
}

TEST_F(DecorationPainterTest, LedPointerDrawsItsPointsAndLabels)
{
    const QSize size(400, 300);
    const QString t1 = foundation::LiteralLocalizer::getString(QStringLiteral("e502"));
    const QFontMetrics fm = labelMetrics();
    gui::StrategicCanvas c = canvas(size);
    auto led = std::make_shared<PainterLedPointer>();
    c.addPainter(led);
    const QImage plain = render(c);
    const auto look = [](const QImage &image, const QString &name) {
        if (!qEnvironmentVariableIsEmpty("KELP_SCREENSHOT_DIR"))
            image.save(qEnvironmentVariable("KELP_SCREENSHOT_DIR") + QLatin1Char('/') + name);
    };

    // State 3: both points at (100, 100) dots from the bottom right: one green point and the
    // first label centred above it.
    i_oPrinter->oAreaPoints = IfPreviewPrinter::AreaPoints{QPoint(35, 35), QPoint(35, 35)};
    led->forceSetLedState(PainterLedPointer::STATE_POINT);
    led->forceGetLed();
    c.invalidate();
    QImage picture = render(c);
    const double px = c.convDoubleXToDot(35.0) - 1.0;
    const double py = c.convDoubleYToDot(35.0) - 1.0;
    EXPECT_EQ(boxOf(picture, kGreen), QRect(int(px) - 2, int(py) - 2, 5, 5));
    QRect label = boxOf(picture, kMagenta);
    ASSERT_FALSE(label.isEmpty());
    EXPECT_LT(label.bottom(), int(py) - 1);
    EXPECT_NEAR(label.center().x(), px, 2.0);
    EXPECT_LE(label.width(), fm.horizontalAdvance(t1));

    // State 2: a magenta rectangle from P1 (bottom right) to P2 (top left); the first label
    // below right of P1, the second above left of P2.
    i_oPrinter->oAreaPoints = IfPreviewPrinter::AreaPoints{QPoint(35, 35), QPoint(70, 60)};
    led->forceSetLedState(PainterLedPointer::STATE_AREA);
    led->forceGetLed();
    c.invalidate();
    picture = render(c);
    look(picture, QStringLiteral("LedPointerArea.png"));
    const int xl = int(c.convDoubleXToDot(70.0) - 1.0), yt = int(c.convDoubleYToDot(60.0) - 1.0);
    const int xr = xl + int(35.0 * 72.0 / 25.4), yb = yt + int(25.0 * 72.0 / 25.4);
    EXPECT_EQ(picture.pixelColor((xl + xr) / 2, yt), kMagenta);
    EXPECT_EQ(picture.pixelColor((xl + xr) / 2, yb), kMagenta);
    EXPECT_EQ(picture.pixelColor(xl, (yt + yb) / 2), kMagenta);
    EXPECT_EQ(picture.pixelColor(xr, (yt + yb) / 2), kMagenta);
    // The corner circles (where a circle crosses the outline, the two cancel).
    EXPECT_GT(countOf(picture.copy(xr - 3, yb - 3, 7, 7), kGreen), 10);
    EXPECT_GT(countOf(picture.copy(xl - 3, yt - 3, 7, 7), kGreen), 10);
    const QRect below = boxOf(picture.copy(xr + 3, yb + 3, size.width() - xr - 3,
                                           size.height() - yb - 3),
                              kMagenta);
    const QRect above = boxOf(picture.copy(0, 0, xl - 2, yt - 2), kMagenta);
    EXPECT_FALSE(below.isEmpty()) << "first label below right";
    EXPECT_FALSE(above.isEmpty()) << "second label above left";

    // A first point near the right edge: its label ends at the edge.
    i_oPrinter->oAreaPoints = IfPreviewPrinter::AreaPoints{QPoint(1, 35), QPoint(70, 60)};
    led->forceGetLed();
    c.invalidate();
    picture = render(c);
    const QRect edge = boxOf(picture.copy(0, yb + 3, size.width(), size.height() - yb - 3),
                             kMagenta);
    ASSERT_FALSE(edge.isEmpty());
    EXPECT_GE(edge.right(), size.width() - 3);
    EXPECT_LE(edge.right(), size.width() - 1);

    // State 0 drops the snapshot: state 2 draws nothing until a new one is taken.
    led->forceSetLedState(PainterLedPointer::STATE_NONE);
    led->forceSetLedState(PainterLedPointer::STATE_AREA);
    c.invalidate();
    EXPECT_EQ(render(c), plain);
    led->forceGetLed();
    c.invalidate();
    EXPECT_NE(render(c), plain);

    // State 4: the image origin point, without any status.
    i_oPrinter->oAreaPoints.reset();
    led->forceSetLedState(PainterLedPointer::STATE_IMAGE_ORIGIN);
    led->forceSetImageOriginPoint(35.0, 35.0);
    c.invalidate();
    EXPECT_EQ(boxOf(render(c), kGreen), QRect(int(px) - 2, int(py) - 2, 5, 5));
}

TEST_F(DecorationPainterTest, RegisterMarkIsACrossWithoutItsCentreTwice)
{
    gui::StrategicCanvas c = canvas(QSize(200, 150));
    auto mark = std::make_shared<PainterRegisterMark>();
    c.addPainter(mark);
    const QImage plain = render(c);
    // The status carries 35.0 mm as 350 tenths.
    i_oPrinter->oAreaPoints = IfPreviewPrinter::AreaPoints{QPoint(350, 350), QPoint()};
    mark->forceGetRegisterMark();
    mark->forceSetRegisterMarkState(PainterRegisterMark::STATE_VALID);
    const QImage picture = render(c);
    const int x = int(c.convDoubleXToDot(35.0) - 1.0);
    const int y = int(c.convDoubleYToDot(35.0) - 1.0);
    int row = 0;
    int column = 0;
    for (int i = 0; i < 200; ++i)
        row += picture.pixelColor(i, y) == kGreen ? 1 : 0;
    for (int j = 0; j < 150; ++j)
        column += j != y && picture.pixelColor(x, j) == kGreen ? 1 : 0;
    EXPECT_EQ(row, 21);
    EXPECT_EQ(column, 20);
    EXPECT_EQ(countOf(picture, kGreen), 41);
    EXPECT_EQ(boxOf(picture, kGreen), QRect(x - 10, y - 10, 21, 21));

    // State 1 drops the snapshot.
    mark->forceSetRegisterMarkState(1);
    mark->forceSetRegisterMarkState(PainterRegisterMark::STATE_VALID);
    c.invalidate();
    EXPECT_EQ(render(c), plain);
}

TEST_F(DecorationPainterTest, TrimmingFrameOutlinesThePartTheJobKeeps)
{
    // A 100 x 50 mm page at 72 dpi: 283 x 141 dots.
    auto job = makeImageJob(QStringLiteral("20240104_000000_010"), 100.0, 50.0,
                            {QColor(120, 200, 250)}, QSize(100, 50));
    job->getSpoolInfo()->setScanDpi(254.0);
    job->getSpoolInfo()->setFeedDpi(254.0);
    job->getSpoolInfo()->setPaperSize(QSize(1000, 500));
    job->getSpoolInfo()->setPreviewSize(QSize(1000, 500));
    gui::StrategicCanvas c = canvas(QSize(284, 142));
    c.addPainter(std::make_shared<PainterTrimming>(job));
    QImage picture = render(c);
    // Without trims the frame runs along the page's edges, starting at 0 rather than -1.
    EXPECT_EQ(picture.pixelColor(0, 0), QColor(Qt::black));
    EXPECT_EQ(picture.pixelColor(0, 70), QColor(Qt::black));
    EXPECT_EQ(picture.pixelColor(140, 0), QColor(Qt::black));
    EXPECT_EQ(picture.pixelColor(140, 70), kBackground);

    job->getEditParam()->setOrgImageTrimLeft(mm(20));
    job->getEditParam()->setOrgImageTrimTop(mm(10));
    job->getEditParam()->setOrgImageTrimRight(mm(30));
    job->getEditParam()->setOrgImageTrimBottom(mm(40));
    c.invalidate();
    picture = render(c);
    const QRect frame = boxOf(picture, Qt::black);
    EXPECT_EQ(frame.left(), 19);
    EXPECT_EQ(frame.top(), 9);
    EXPECT_NEAR(frame.right(), 283 - 30 - 1, 1);
    EXPECT_NEAR(frame.bottom(), 141 - 40 - 1, 1);
}

} // namespace
} // namespace kelp::layout
