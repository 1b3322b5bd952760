// What the tile preview's painters draw: division lines, the two indicator strips, the work
// frame and the tile numbers, rendered on canvases the size of the preview.
#include "LayoutTestSupport.h"
#include "LayoutTileSupport.h"

#include "layout/AbPainterTileDivision.h"
#include "layout/AbPainterTileIndicator.h"
#include "layout/PainterTileSelNo.h"
#include "layout/PainterTileWork.h"
#include "layout/XorPaint.h"

#include <gtest/gtest.h>

#include <functional>

namespace kelp::layout {
namespace {

using namespace layouttest;

// Dots per inch for sizing and rendering alike, so a job maps onto its canvas without scaling: 300
// mm gives 425 dots and 200 mm gives 283.
constexpr double c_dDpi = 36.0;
const QColor c_colPurple(191, 127, 191);

// Each test builds a job, renders one painter on a canvas of its own and samples pixels of the
// result, so a check depends on that painter alone.
class TilePreviewPainterTest : public LayoutFixture {
protected:
    // The grid is divided over the whole job size, so 3 columns on the default 300 mm are 100 mm
    // each. The picture is plain white so that it adds no colour the checks look for.
    std::shared_ptr<EditJobStructure> tiledJob(int columns, int rows, double width = 300.0,
                                               double height = 200.0)
    {
        return makeImageJob(QStringLiteral("tiles"), width, height, {Qt::white}, QSize(30, 20),
                            [=](XmlEdit &e) { divideTiles(e, width, height, columns, rows); });
    }

    // The size comes from the job's scale and not from its tile work area, so a test can shrink
    // the work area and still get a full-size canvas.
    static QSize viewerSize(const std::shared_ptr<EditJobStructure> &job)
    {
        const DimDouble mm = *job->getEditParam()->getScale();
        return QSize(qRound(mm.getWidth() * c_dDpi / 25.4), qRound(mm.getHeight() * c_dDpi / 25.4));
    }

    // A fresh canvas is made on each call, but the painter is the caller's: settings made on it
    // stay in force when it is rendered again.
    static QImage renderWith(QSize size, const std::shared_ptr<gui::AbStrategicViewerPainter> &p)
    {
        gui::StrategicCanvas canvas = canvasOf(size, c_dDpi);
        canvas.addPainter(p);
        return render(canvas);
    }

    // Separate runs of matching pixels along a row or column; gaps up to mergeGap join a run.
    static int runs(const QImage &image, bool alongRow, int at,
                    const std::function<bool(QColor)> &match, int mergeGap = 2)
    {
        const int length = alongRow ? image.width() : image.height();
        int count = 0;
        // Far enough below zero that a match at pixel 0 opens a run even with the widest gap used
        // here.
        int lastHit = -1000;
        for (int i = 0; i < length; ++i) {
            const QColor c = alongRow ? image.pixelColor(i, at) : image.pixelColor(at, i);
            if (!match(c))
                continue;
            // Two hits with g other pixels between them are g + 1 apart, so a new run starts only
            // when g exceeds mergeGap. With mergeGap 0, hits at 4 and 5 are one run, and hits at 4
            // and 6 are two.
            if (i - lastHit > mergeGap + 1)
                ++count;
            lastHit = i;
        }
        return count;
    }

    // Pixels of a colour anywhere in the image.
    static int pixels(const QImage &image, const std::function<bool(QColor)> &match)
    {
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += match(image.pixelColor(x, y)) ? 1 : 0;
        return count;
    }

    static bool isPurple(QColor c) { return c == c_colPurple; }
    static bool isRed(QColor c) { return c == QColor(Qt::red); }
    // A range instead of an exact colour, because the blended edges of drawn text are not pure
    // blue. The triangles' purple stays out of it, since its red of 191 is over the limit.
    static bool isBlue(QColor c) { return c.blue() > 128 && c.red() < 128 && c.green() < 128; }
    static bool isBlack(QColor c) { return c == QColor(Qt::black); }
};

struct GridCase {
    const char *name;
    int columns;
    int rows;
};

// The fixture is already a test class, so the parameter comes in through the interface;
// TestWithParam would add a second testing::Test base.
class GridStrips : public TilePreviewPainterTest, public ::testing::WithParamInterface<GridCase> {};

// Division lines lie between columns (rows) only; each strip has a red triangle at both work
// edges, a purple one per inner line and one value per column (row).
TEST_P(GridStrips, DrawOneMarkPerInnerLineAndOneValuePerCell)
{
    const GridCase &c = GetParam();
    auto job = tiledJob(c.columns, c.rows);
    const QSize size = viewerSize(job);

    const QImage scan = renderWith(size, std::make_shared<PainterTileDivisionScan>(job));
    // No gap is merged here, so a line that breaks up across its width would count as more than
    // one and fail.
    EXPECT_EQ(runs(scan, true, size.height() / 2, isBlack, 0), c.columns - 1);
    const QImage feed = renderWith(size, std::make_shared<PainterTileDivisionFeed>(job));
    EXPECT_EQ(runs(feed, false, size.width() / 2, isBlack, 0), c.rows - 1);

    auto h = std::make_shared<PainterTileIndicatorHMm>(job);
    // No inner line has index -1, so none is drawn as the moving one and row 4 meets only filled
    // triangles.
    h->setMovingLine(-1);
    const QImage strip = renderWith(QSize(size.width(), 25), h);
    EXPECT_EQ(runs(strip, true, 4, isRed), 2);
    EXPECT_EQ(runs(strip, true, 4, isPurple), c.columns - 1);
    // The wide gap of 8 joins the digits of one value into a single run, while neighbouring values
    // stay apart. Row 6 is a row of dots that crosses the text.
    EXPECT_EQ(runs(strip, true, 6, isBlue, 8), c.columns);

    auto v = std::make_shared<PainterTileIndicatorVMm>(job);
    v->setMovingLine(-1);
    const QImage vstrip = renderWith(QSize(25, size.height()), v);
    EXPECT_EQ(runs(vstrip, false, 4, isRed), 2);
    EXPECT_EQ(runs(vstrip, false, 4, isPurple), c.rows - 1);
    EXPECT_EQ(runs(vstrip, false, 6, isBlue, 8), c.rows);
}

// The 1 x 1 grid is the lower limit: no division line and no purple triangle, yet still two red
// ones and one value. The names become part of the test names, so they must be unique and free of
// spaces.
INSTANTIATE_TEST_SUITE_P(Cases, GridStrips,
                         ::testing::Values(GridCase{"ThreeByTwo", 3, 2},
                                           GridCase{"OneByOne", 1, 1}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(TilePreviewPainterTest, WithoutValuesOnlyTrianglesAndTheMovingLineShow)
{
    auto job = tiledJob(3, 2);
    const QSize size = viewerSize(job);
    auto h = std::make_shared<PainterTileIndicatorHMm>(job);
    h->setDivValDrawing(false);
    h->setMovingLine(0);
    const QImage strip = renderWith(QSize(size.width(), 25), h);
    EXPECT_EQ(pixels(strip, isBlue), 0);
    EXPECT_EQ(runs(strip, true, 4, isRed), 2);
    // Line 0 is outlined (white inside), line 1 filled.
    const int line0 = static_cast<int>(canvasOf(size, c_dDpi).convDoubleXToDot(100.0)) - 1;
    const int line1 = static_cast<int>(canvasOf(size, c_dDpi).convDoubleXToDot(200.0)) - 1;
    EXPECT_EQ(strip.pixelColor(line0, 5), QColor(Qt::white));
    // White at dot 5 alone would also fit a triangle that is not drawn at all; the purple at dot 2
    // shows that its outline is there.
    EXPECT_TRUE(isPurple(strip.pixelColor(line0, 2)));
    EXPECT_TRUE(isPurple(strip.pixelColor(line1, 5)));

    // In tile-selection mode the moving line is not marked.
    h->setOperateMode(AbPainterTileIndicator::MODE_OPERATE_SELECT);
    const QImage select = renderWith(QSize(size.width(), 25), h);
    EXPECT_TRUE(isPurple(select.pixelColor(line0, 5)));
}

TEST_F(TilePreviewPainterTest, AWorkAreaWithoutWidthOrHeightShowsNoIndicator)
{
    // Either side being zero must blank both strips, including the one that runs along the side
    // that still has a length. The vertical strip is checked with its inch variant.
    for (const RectDouble &work : {RectDouble(0, 0, 0, 200), RectDouble(0, 0, 300, 0)}) {
        auto job = tiledJob(3, 2);
        job->getEditParam()->setTileWorkSize(work);
        const QSize size = viewerSize(job);
        const QImage h =
            renderWith(QSize(size.width(), 25), std::make_shared<PainterTileIndicatorHMm>(job));
        const QImage v =
            renderWith(QSize(25, size.height()), std::make_shared<PainterTileIndicatorVInch>(job));
        const auto notWhite = [](QColor c) { return c != QColor(Qt::white); };
        EXPECT_EQ(pixels(h, notWhite), 0);
        EXPECT_EQ(pixels(v, notWhite), 0);
    }
}

TEST_F(TilePreviewPainterTest, WorkFrameOutlinesTheAreaOneDotInside)
{
    auto job = tiledJob(2, 2);
    job->getEditParam()->setTileWorkSize(RectDouble(50.0, 20.0, 200.0, 100.0));
    const QSize size = viewerSize(job);
    const QImage frame = renderWith(size, std::make_shared<PainterTileWork>(job));
    gui::StrategicCanvas canvas = canvasOf(size, c_dDpi);
    const RectDouble dot = canvas.convRectToDot(RectDouble(50.0, 20.0, 200.0, 100.0));
    // The frame lies one dot before the converted edge, and both sides shift together, so right is
    // derived from left and the width alone.
    const int left = static_cast<int>(dot.getX()) - 1;
    const int right = left + static_cast<int>(dot.getWidth());
    // 70 mm is halfway up the area, 20 + 100 / 2, so this row of dots crosses the two upright
    // sides and neither of the level ones.
    const int mid = static_cast<int>(canvas.convDoubleYToDot(70.0));
    EXPECT_EQ(runs(frame, true, mid, isRed, 0), 2);
    EXPECT_TRUE(isRed(frame.pixelColor(left, mid)));
    EXPECT_TRUE(isRed(frame.pixelColor(right, mid)));
}

TEST_F(TilePreviewPainterTest, DivisionLinesBeforeTheDrawStartAreSkipped)
{
    auto job = tiledJob(4, 1);
    const QSize size = viewerSize(job);
    auto scan = std::make_shared<PainterTileDivisionScan>(job);
    scan->setDrawStart(2);
    EXPECT_EQ(runs(renderWith(size, scan), true, size.height() / 2, isBlack, 0), 1);
}

struct OrderCase {
    const char *name;
    int order;
    // Tiles in the order clicked, as 1-based column and row counted from the right and from the
    // bottom: QPoint(1, 2) is cell (0, 1). A tile's number is its place in the list plus one.
    QList<QPoint> printTiles;
    std::optional<int> rightTop;   // cell (0, 1)
    std::optional<int> leftBottom; // cell (1, 0)
};

class PrintOrderNumbers : public ::testing::TestWithParam<OrderCase> {};

TEST_P(PrintOrderNumbers, NumberTheCellsOfATwoByTwoGrid)
{
    const OrderCase &c = GetParam();
    // These two cells lie diagonally opposite each other, so they tell numbering along the rows
    // from numbering along the columns. In order 0 the right top cell is 3, because the bottom row
    // takes 1 and 2 first; column by column it would be 2.
    EXPECT_EQ(PainterTileSelNo::tileNumber(c.order, 0, 1, 2, 2, c.printTiles), c.rightTop);
    EXPECT_EQ(PainterTileSelNo::tileNumber(c.order, 1, 0, 2, 2, c.printTiles), c.leftBottom);
}

// A cell that was not clicked, and any cell under order 7, has no number at all, which is
// std::nullopt and not zero.
INSTANTIATE_TEST_SUITE_P(
    Cases, PrintOrderNumbers,
    ::testing::Values(
        OrderCase{"RightBottomFirst", 0, {}, 3, 2}, OrderCase{"LeftBottomFirst", 1, {}, 4, 1},
        OrderCase{"RightTopFirst", 2, {}, 1, 4}, OrderCase{"LeftTopFirst", 3, {}, 2, 3},
        OrderCase{"ClickedOrder", 4, {QPoint(2, 1), QPoint(1, 2)}, 2, 1},
        OrderCase{"ClickedOrderLeavesOthersBlank", 4, {QPoint(1, 2)}, 1, std::nullopt},
        OrderCase{"UnknownOrder", 7, {}, std::nullopt, std::nullopt}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(TilePreviewPainterTest, NumbersShowOnlyWhenOnAndWhereTheyFit)
{
    // Returns how many numbered boxes the bottom row of tiles shows. The grey background makes the
    // white boxes stand out, and gaps of up to 20 dots are joined so that the digits do not split
    // a box. For two rows the sampled height is 200 / 2 / 2 = 50 mm.
    const auto boxes = [this](int columns, int rows, bool on, int order = 0) {
        auto job = tiledJob(columns, rows);
        job->getEditParam()->setTilePrintOrder(order);
        const QSize size = viewerSize(job);
        auto numbers = std::make_shared<PainterTileSelNo>(job);
        numbers->setTileSelNoDrawing(on);
        gui::StrategicCanvas canvas = canvasOf(size, c_dDpi);
        canvas.setBackground(Qt::gray);
        canvas.addPainter(numbers);
        const QImage picture = render(canvas);
        // One white box per numbered cell along the middle row of boxes.
        return runs(
            picture, true, static_cast<int>(canvas.convDoubleYToDot(200.0 / rows / 2)),
            [](QColor c) { return c == QColor(Qt::white); }, 20);
    };
    EXPECT_EQ(boxes(2, 2, true), 2);
    EXPECT_EQ(boxes(2, 2, false), 0);
    // 30 columns of 10 mm are 14 dots wide, narrower than a two-digit number: the bottom row
    // numbered 31 to 60 shows none.
    EXPECT_EQ(boxes(30, 2, true, XmlEdit::IDX_TILE_PRINT_RT_LB), 0);
}

// Lines flipped in place look exactly as the raster engine's exclusive-or lines (which a clip
// forces), and a second pass restores the picture.
TEST(XorLines, InPlaceMatchesThePainterAndUndoesItself)
{
    QImage original(60, 40, QImage::Format_RGB32);
    for (int y = 0; y < original.height(); ++y)
        for (int x = 0; x < original.width(); ++x)
            original.setPixel(x, y, qRgb(x * 4, y * 6, 128));
    // Among these are a line drawn right to left, one running past both edges, one wholly outside,
    // a slanted one and a single point. Some cross, as at (10, 5), so a pixel hit more than once
    // must also come out alike on both paths.
    const QList<QLine> lines{QLine(10, 0, 10, 39), QLine(59, 5, 0, 5),  QLine(30, -10, 30, 80),
                             QLine(-5, 45, 70, 45), QLine(0, 0, 20, 15), QLine(45, 30, 45, 30)};
    const QColor color = XorPaint::xorColor(QColor(191, 127, 191), Qt::white);

    // Deep copies, so that neither path can write into the pixels of the original.
    QImage inPlace = original.copy();
    QImage painted = original.copy();
    {
        // The painter lives in its own block so that it has let go of the image before the pixels
        // are compared.
        QPainter g(&inPlace);
        XorPaint::drawXorLines(g, lines, color);
    }
    {
        QPainter g(&painted);
        // The clip covers the whole image and so cuts nothing off; it only selects the other
        // drawing path.
        g.setClipRect(painted.rect());
        XorPaint::drawXorLines(g, lines, color);
    }
    // Without this check, two paths that draw nothing would pass as equal.
    EXPECT_NE(inPlace, original);
    EXPECT_EQ(inPlace, painted);
    {
        QPainter g(&inPlace);
        XorPaint::drawXorLines(g, lines, color);
    }
    EXPECT_EQ(inPlace, original);
}

// Job pictures drawn as they are under the white image scope give exactly the pixels of their
// pre-XORed copies, for every picture format a preview file can decode to and every way the
// painters place a picture (shifted, scaled, turned and mirrored, a part of it), and a second
// pass restores the background.
TEST(XorImages, DrawnAsTheyAreMatchTheirPreXoredCopies)
{
    // The odd width of 37 leaves padding at the end of rows in the narrower formats: in RGB888 a
    // row has 111 bytes of pixels and takes 112.
    QImage rgb(37, 23, QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x)
            rgb.setPixel(x, y, qRgb(x * 7, y * 11, (x * y) % 256));
    QImage alpha = rgb.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < alpha.height(); ++y)
        for (int x = 0; x < alpha.width(); ++x)
            alpha.setPixel(x, y, (alpha.pixel(x, y) & 0x00ffffffu) | (quint32(x * 6) << 24));
    const QList<std::pair<const char *, QImage>> pictures{
        {"RGB32", rgb},
        {"RGB888", rgb.convertToFormat(QImage::Format_RGB888)},
        {"Grayscale8", rgb.convertToFormat(QImage::Format_Grayscale8)},
        {"Indexed8", rgb.convertToFormat(QImage::Format_Indexed8)},
        {"RGB16", rgb.convertToFormat(QImage::Format_RGB16)},
        {"ARGB32", alpha},
        {"ARGB32 premultiplied", alpha.convertToFormat(QImage::Format_ARGB32_Premultiplied)},
    };
    using Place = std::function<void(QPainter &, const QImage &)>;
    const QList<std::pair<const char *, Place>> places{
        {"shifted", [](QPainter &g, const QImage &i) { g.drawImage(QPointF(5.0, 3.0), i); }},
        {"scaled part",
         [](QPainter &g, const QImage &i) {
             // A 20 x 15 part stretched to 61 x 29, so the two axes scale by different, uneven
             // factors.
             g.drawImage(QRectF(2.0, 4.0, 61.0, 29.0), i, QRectF(3.0, 2.0, 20.0, 15.0));
         }},
        {"turned and mirrored",
         [](QPainter &g, const QImage &i) {
             g.translate(50.0, 4.0);
             g.rotate(90.0);
             g.scale(-1.3, 1.7);
             // A picture point (x, y) lands at (50 - 1.7y, 4 - 1.3x). With x from -30 to 7 the
             // picture reaches from row 43 up to about row -5, so it is also cut off at the top
             // edge.
             g.drawImage(QPointF(-30.0, 0.0), i);
         }},
    };
    QImage background(70, 70, QImage::Format_RGB32);
    for (int y = 0; y < background.height(); ++y)
        for (int x = 0; x < background.width(); ++x)
            background.setPixel(x, y, (x + y) % 9 ? qRgb(255, 255, 255) : qRgb(x * 3, 90, y * 3));
    // Draws one picture onto a copy of the target, either as it is under the white scope or as its
    // pre-XORed copy. The scope object must live through the place call, as its effect is tied to
    // its lifetime.
    const auto draw = [&](const QImage &target, const Place &place, bool scope, const QImage &i) {
        QImage result = target.copy();
        QPainter g(&result);
        XorPaint::setXorMode(g);
        if (scope) {
            XorPaint::WhiteImageScope white(g);
            place(g, XorPaint::whiteXorSource(i));
        } else {
            place(g, XorPaint::xorImage(i, Qt::white));
        }
        // The painter is ended before the image is returned, because the return happens before the
        // painter's destructor runs.
        g.end();
        return result;
    };
    for (const auto &[format, picture] : pictures) {
        for (const auto &[how, place] : places) {
            SCOPED_TRACE(std::string(format) + ", " + how);
            const QImage once = draw(background, place, true, picture);
            EXPECT_NE(once, background);
            EXPECT_EQ(once, draw(background, place, false, picture));
            // The pass starts from the already drawn image, so exclusive-or has to bring back each
            // background pixel, coloured ones included.
            EXPECT_EQ(draw(once, place, true, picture), background);
        }
    }
}

} // namespace
} // namespace kelp::layout
