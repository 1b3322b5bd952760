// The layout preview and the RIP engine stand-in turn and mirror a job's picture the same way:
// a page of four coloured quarters, painted by the preview's job painter and fitted by the
// engine, shows the same colour in each quarter of the job for every rotation, with and without
// mirror. The engine's raster is laid on the sheet as it lies, so this is what the decoded print
// shows against the preview.
#include "LayoutTestSupport.h"

#include "layout/JobPainter.h"

#include "OrbCmykImage.h"

#include <QtGui/QImage>

#include <gtest/gtest.h>

namespace kelp::layout {
namespace {

using namespace layouttest;

const QColor RED(255, 0, 0), GREEN(0, 255, 0), BLUE(0, 0, 255), BLACK(0, 0, 0);

// The page: red top left, green top right, blue bottom left, black bottom right.
void quarters(QImage &page)
{
    const int w = page.width(), h = page.height();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            page.setPixelColor(x, y, y < h / 2 ? (x < w / 2 ? RED : GREEN)
                                               : (x < w / 2 ? BLUE : BLACK));
}

// The quarter colour nearest to an RGB value, as a letter (R, G, B, K), or '?' for none.
char letter(int r, int g, int b)
{
    const struct {
        QColor colour;
        char name;
    } known[] = {{RED, 'R'}, {GREEN, 'G'}, {BLUE, 'B'}, {BLACK, 'K'}};
    for (const auto &k : known)
        if (std::abs(r - k.colour.red()) + std::abs(g - k.colour.green())
                + std::abs(b - k.colour.blue()) < 120)
            return k.name;
    return '?';
}

// The letters at the centres of the four quarters of rect: top left, top right, bottom left,
// bottom right.
template <typename At> std::string quarterLetters(const QRectF &rect, At at)
{
    std::string seen;
    for (const double fy : {0.25, 0.75})
        for (const double fx : {0.25, 0.75})
            seen += at(QPointF(rect.x() + fx * rect.width(), rect.y() + fy * rect.height()));
    return seen;
}

struct TurnCase {
    int rotate;
    bool mirror;
};

class PictureTurnAgreementTest : public LayoutFixture,
                                 public ::testing::WithParamInterface<TurnCase> {};

TEST_P(PictureTurnAgreementTest, PreviewAndRasterShowTheSameQuarters)
{
    const TurnCase c = GetParam();
    const QSize page(60, 30);
    const bool quarter = c.rotate % 180 != 0;
    // 60 x 30 mm unturned, so one preview pixel is one millimetre.
    const double w = quarter ? 30.0 : 60.0, h = quarter ? 60.0 : 30.0;
    const auto job = makeImageJob(QStringLiteral("20240301_000000_%1").arg(c.rotate * 2 + c.mirror),
                                  w, h, {Qt::white}, page,
                                  [&c](XmlEdit &e) {
                                      e.setRotate(c.rotate);
                                      e.setMirror(c.mirror);
                                  },
                                  [](QImage &image, int) { quarters(image); });
    auto painter = std::make_shared<JobPainter>(&i_oPrint, &i_oArea, job);
    gui::StrategicCanvas canvas = canvasOf(QSize(300, 300));
    canvas.addPainter(painter);
    const QImage preview = render(canvas);
    const QRectF rect = painter->getJobRect(canvas);
    const std::string shown = quarterLetters(rect, [&preview](const QPointF &p) {
        const QColor colour = preview.pixelColor(p.toPoint());
        return letter(colour.red(), colour.green(), colour.blue());
    });

    QImage source(page, QImage::Format_RGB32);
    quarters(source);
    const int dotsW = quarter ? 30 : 60, dotsH = quarter ? 60 : 30;
    const vex::orb::OrbCmykImage raster = vex::orb::orbFittedPart(
        vex::orb::OrbCmykImage::fromRgb(source), page.width(), page.height(), 72, 72, c.rotate,
        c.mirror, QRect(0, 0, dotsW, dotsH));
    ASSERT_EQ(QSize(raster.iWidth, raster.iHeight), QSize(dotsW, dotsH));
    const std::string printed =
        quarterLetters(QRectF(0, 0, dotsW, dotsH), [&raster](const QPointF &p) {
            const uchar *dot = raster.at(int(p.x()), int(p.y()));
            return letter(255 - std::min(255, dot[0] + dot[3]), 255 - std::min(255, dot[1] + dot[3]),
                          255 - std::min(255, dot[2] + dot[3]));
        });

    EXPECT_EQ(shown, printed);
    // The preview's own turn: a quarter turn takes the page's top edge to the left.
    const std::map<std::pair<int, bool>, std::string> expected{
        {{0, false}, "RGBK"},  {{90, false}, "GKRB"},  {{180, false}, "KBGR"},
        {{270, false}, "BRKG"}, {{0, true}, "GRKB"},   {{90, true}, "RBGK"},
        {{180, true}, "BKRG"},  {{270, true}, "KGBR"}};
    EXPECT_EQ(shown, expected.at({c.rotate, c.mirror}));
}

INSTANTIATE_TEST_SUITE_P(
    Turns, PictureTurnAgreementTest,
    ::testing::Values(TurnCase{0, false}, TurnCase{90, false}, TurnCase{180, false},
                      TurnCase{270, false}, TurnCase{0, true}, TurnCase{90, true},
                      TurnCase{180, true}, TurnCase{270, true}),
    [](const auto &info) {
        return std::to_string(info.param.rotate) + (info.param.mirror ? "Mirrored" : "");
    });

} // namespace
} // namespace kelp::layout
