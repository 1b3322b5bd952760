// The interactive curve editor, driven as the viewer's handlers drive it: picking, adding and
// dragging points, the keys, the spinners, several inks at once, and the painters' drawing rule.
#include "ColorTestSupport.h"

#include "color/ui/ColorAdjustGroups.h"
#include "color/ui/ColorCurveAdapters.h"
#include "color/ui/ColorCurvePainters.h"
#include "color/ui/ColorCurvePanels.h"
#include "color/ui/ColorWidgets.h"
#include "color/ui/MultiLimitCurvePanel.h"

#include "printsettings/PropColorAdjustV3.h"

#include "gui/StrategicCanvas.h"
#include "gui/ui/NumberSpinner.h"
#include "gui/ui/StoppableList.h"

#include <QtGui/QPainter>
#include <QtCore/QRect>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>

#include <gtest/gtest.h>

#include <algorithm>

namespace kelp::color {
namespace {

using namespace colortest;
using printsettings::AbPropCurve;

class CurveEditorTest : public ColorFixture {
protected:
    // A single-limit tab on a saved version-2 preset, targeting the given inks, whose curves are
    // the identity through (0, 0), (128, 128), (255, 255).
    std::unique_ptr<LimitCurvePanel> limitTab(const QList<int> &inks)
    {
        i_propAdj = savedPreset(kV2Profile, QStringLiteral("Edit"));
        for (int ink : inks) {
            CurveControls controls{{0, {0, 0}}, {128, {128, 128}}, {255, {255, 255}}};
            i_propAdj->setControls(AbPropCurve::getLimitCtrlKey(ink), controls);
            i_propAdj->setCurve(AbPropCurve::getLimitCurvKey(ink),
                                *InterpolationStraightCurve(controls, 255));
        }
        auto tab = std::make_unique<LimitCurvePanel>(nullptr, QStringLiteral("pl___p113s"), &i_oTabs);
        tab->forceSetTarget(i_propAdj);
        tab->forceDisp();
        tab->setTargets(inks);
        tab->enableControlEdit(true);
        return tab;
    }
    static std::optional<CurveData> InterpolationStraightCurve(const CurveControls &controls,
                                                               int outMax)
    {
        CurveData curve(256);
        auto it = controls.cbegin();
        for (auto next = std::next(it); next != controls.cend(); ++it, ++next)
            for (int i = it->x(); i <= next->x(); ++i)
                curve[i] = it->y() + (next->y() - it->y()) * (i - it->x()) / (next->x() - it->x());
        Q_UNUSED(outMax);
        return curve;
    }
    CurveControls controlsOf(int ink) const
    {
        return i_propAdj->getControls(AbPropCurve::getLimitCtrlKey(ink)).value_or(CurveControls());
    }
    CurveData curveOf(int ink) const
    {
        return i_propAdj->getCurve(AbPropCurve::getLimitCurvKey(ink)).value_or(CurveData());
    }

    QTabWidget i_oTabs;
    PresetPtr i_propAdj;
};

TEST_F(CurveEditorTest, PressPicksWithinSevenUnitsBesideButNotAbove)
{
    struct Case {
        QPoint press;
        bool picks;
        const char *what;
    };
    const Case cases[] = {
        {{121, 128}, true, "7 left"},
        {{135, 128}, true, "7 right"},
        {{120, 128}, false, "8 left"},
        {{136, 128}, false, "8 right"},
        {{128, 135}, false, "7 above"},
        {{128, 121}, false, "7 below"},
    };
    for (const Case &c : cases) {
        auto tab = limitTab({1});
        tab->setControlPoint(c.press);
        SCOPED_TRACE(c.what);
        // A pick moves the point to the press's x; no pick leaves the points alone (and the
        // press lies off the curve by 7 or more, so nothing is added).
        EXPECT_EQ(tab->getActiveCtrl(1).has_value(), c.picks);
        if (c.picks) {
            EXPECT_EQ(controlsOf(1).keys(), QList<int>({0, c.press.x(), 255}));
        } else {
            EXPECT_EQ(controlsOf(1).keys(), QList<int>({0, 128, 255}));
        }
        tab->releaseControlPoint();
    }
}

TEST_F(CurveEditorTest, PressOnTheCurveAddsAPointAndOutsideTheAreaClamps)
{
    auto tab = limitTab({1});
    tab->setControlPoint(QPoint(60, 62));
    EXPECT_EQ(controlsOf(1).keys(), QList<int>({0, 60, 128, 255}));
    EXPECT_EQ(tab->getActiveCtrl(1), QPoint(60, 62));
    tab->releaseControlPoint();

    // The mouse handler maps a press beyond the canvas to its edge: x 300 -> 255, y -20 -> 255
    // (top edge), which picks the end point (255, 255).
    CurveMouseAdapter *mouse = tab->getMouseAdapter();
    EXPECT_EQ(mouse->toCurvePoint(QPoint(300, -20)), QPoint(255, 255));
    EXPECT_EQ(mouse->toCurvePoint(QPoint(-5, 400)), QPoint(0, 0));
    EXPECT_EQ(mouse->toCurvePoint(QPoint(10, 245)), QPoint(10, 10));
}

TEST_F(CurveEditorTest, DraggingAcrossANeighbourDeletesOntoItsRightXReplaces)
{
    {
        auto tab = limitTab({1});
        tab->setControlPoint(QPoint(128, 128));
        tab->movingControlPoint(QPoint(0, 40)); // onto the left neighbour's x
        tab->releaseControlPoint();
        EXPECT_EQ(controlsOf(1).keys(), QList<int>({0, 255}));
        EXPECT_FALSE(tab->getActiveCtrl(1));
    }
    {
        auto tab = limitTab({1});
        tab->setControlPoint(QPoint(60, 60)); // adds (60, 60)
        tab->movingControlPoint(QPoint(128, 200)); // onto the right neighbour's x
        tab->releaseControlPoint();
        EXPECT_EQ(controlsOf(1).keys(), QList<int>({0, 128, 255}));
        EXPECT_EQ(controlsOf(1).value(128), QPoint(128, 200));
        EXPECT_EQ(curveOf(1).at(128), 200);
    }
    {
        // End points keep their x whatever the drag.
        auto tab = limitTab({1});
        tab->setControlPoint(QPoint(255, 255));
        tab->movingControlPoint(QPoint(200, 180));
        tab->releaseControlPoint();
        EXPECT_EQ(controlsOf(1).value(255), QPoint(255, 180));
    }
}

TEST_F(CurveEditorTest, KeysMoveStepAndDeleteTheActivePoint)
{
    auto tab = limitTab({1});
    CurveKeyAdapter *keys = tab->getKeyAdapter();
    // "X" with nothing active takes the first point, "Z" then steps back from it (none left).
    EXPECT_TRUE(keys->keyPressed(QStringLiteral("X")));
    EXPECT_EQ(tab->getActiveCtrl(1), QPoint(0, 0));
    keys->keyPressed(QStringLiteral("X"));
    EXPECT_EQ(tab->getActiveCtrl(1), QPoint(128, 128));
    tab->clearActiveCtrlAll();
    keys->keyPressed(QStringLiteral("Z"));
    EXPECT_EQ(tab->getActiveCtrl(1), QPoint(255, 255));
    keys->keyPressed(QStringLiteral("X"));
    EXPECT_EQ(tab->getActiveCtrl(1), QPoint(255, 255));

    // Right stops one before the next point.
    tab->clearActiveCtrlAll();
    tab->setControlPoint(QPoint(240, 240)); // adds (240, 240)
    tab->releaseControlPoint();
    for (int i = 0; i < 20; ++i)
        keys->keyPressed(QStringLiteral("Right"));
    EXPECT_EQ(tab->getActiveCtrl(1), QPoint(254, 240));
    // Up stops at the output maximum.
    for (int i = 0; i < 20; ++i)
        keys->keyPressed(QStringLiteral("Up"));
    EXPECT_EQ(tab->getActiveCtrl(1), QPoint(254, 255));
    keys->keyPressed(QStringLiteral("Delete"));
    EXPECT_EQ(controlsOf(1).keys(), QList<int>({0, 128, 255}));
    // Delete leaves end points in place.
    keys->keyPressed(QStringLiteral("X"));
    keys->keyPressed(QStringLiteral("Backspace"));
    EXPECT_EQ(controlsOf(1).keys(), QList<int>({0, 128, 255}));
}

TEST_F(CurveEditorTest, DeleteRemakesTheCurveAndLeavesNothingForAdd)
{
    auto tab = limitTab({1});
    auto *input = tab->findChild<gui::NumberSpinner *>(QStringLiteral("sn500___i"));
    auto *output = tab->findChild<gui::NumberSpinner *>(QStringLiteral("sn501___o"));
    auto *add = tab->findChild<QPushButton *>(QStringLiteral("bt504o006"));
    ASSERT_TRUE(input && output && add);
    CurveKeyAdapter *keys = tab->getKeyAdapter();

    // A stored curve that does not follow its points: Delete on an end point keeps the point
    // and makes the curve again from the points.
    i_propAdj->setCurve(AbPropCurve::getLimitCurvKey(1), CurveData(256, 0));
    keys->keyPressed(QStringLiteral("X"));
    ASSERT_EQ(tab->getActiveCtrl(1), QPoint(0, 0));
    keys->keyPressed(QStringLiteral("Delete"));
    EXPECT_EQ(controlsOf(1).keys(), QList<int>({0, 128, 255}));
    EXPECT_EQ(curveOf(1).at(128), 128);
    EXPECT_EQ(curveOf(1).at(255), 255);

    // A deleted middle point leaves both spinners blank, and Add has no point to put back.
    keys->keyPressed(QStringLiteral("X"));
    keys->keyPressed(QStringLiteral("X"));
    ASSERT_EQ(tab->getActiveCtrl(1), QPoint(128, 128));
    EXPECT_EQ(input->getTextField()->text(), QStringLiteral("128"));
    keys->keyPressed(QStringLiteral("Delete"));
    EXPECT_TRUE(input->getTextField()->text().isEmpty());
    EXPECT_TRUE(output->getTextField()->text().isEmpty());
    add->click();
    EXPECT_EQ(controlsOf(1).keys(), QList<int>({0, 255}));

    // Typed numbers are added as before.
    input->getTextField()->setText(QStringLiteral("64"));
    output->getTextField()->setText(QStringLiteral("80"));
    ASSERT_TRUE(input->commitEdit() && output->commitEdit());
    add->click();
    EXPECT_EQ(controlsOf(1).value(64), QPoint(64, 80));
}

TEST_F(CurveEditorTest, SeveralInksAreEditedTogether)
{
    auto tab = limitTab({1, 2});
    // Ink 2's middle point lies higher: one press picks ink 1's point and adds one on ink 2's
    // curve only where that curve passes within the band.
    i_propAdj->setControl(AbPropCurve::getLimitCtrlKey(2), QPoint(128, 131));
    tab->setControlPoint(QPoint(126, 129));
    EXPECT_EQ(tab->getActiveCtrl(1), QPoint(126, 128));
    EXPECT_EQ(tab->getActiveCtrl(2), QPoint(126, 131));
    tab->movingControlPoint(QPoint(126, 192));
    tab->releaseControlPoint();
    EXPECT_EQ(curveOf(1).at(126), 192);
    EXPECT_EQ(curveOf(2).at(126), 192);
}

TEST_F(CurveEditorTest, SixteenBitPresetShowsDisplayUnits)
{
    const PresetPtr preset = savedPreset(kV3Profile, QStringLiteral("Wide"));
    ASSERT_EQ(preset->getOutputMax(), 65535);
    auto tab = std::make_unique<LinearizationPanel>(nullptr, QStringLiteral("pl___p117"), &i_oTabs);
    tab->forceSetTarget(preset);
    tab->forceDisp();
    ASSERT_FALSE(tab->getInkNames().isEmpty());
    const int ink = tab->getInkNames().firstKey();
    tab->setTargets({ink});
    EXPECT_EQ(tab->getOutputDot(), 257);
    const QString ctrlKey = printsettings::PropColorAdjustV3::getLinearCtrlKey(ink);
    preset->setControls(ctrlKey, CurveControls{{0, {0, 0}}, {100, {100, 100 * 257}}, {255, {255, 65535}}});
    tab->changeActiveControlPointToRight();
    tab->changeActiveControlPointToRight();
    EXPECT_EQ(tab->getActiveCtrl(ink), QPoint(100, 100 * 257));
    tab->moveUpControlPoint();
    EXPECT_EQ(preset->getControls(ctrlKey)->value(100), QPoint(100, 101 * 257));
    auto *output = tab->findChild<gui::NumberSpinner *>(QLatin1String(AbCurvePanel::SPN_OUTPUT));
    ASSERT_NE(output, nullptr);
    EXPECT_EQ(output->getMaximum(), 255);
    EXPECT_EQ(output->getNumber(), 101);
}

TEST_F(CurveEditorTest, SelectedInksTakeTheFirstOnesInterpolation)
{
    auto tab = limitTab({});
    const QList<int> inks = tab->getInkNames().keys();
    ASSERT_GE(inks.size(), 3);
    i_propAdj->setInterpolationType(AbPropCurve::getLimitSuppKey(inks[0]), AbPropCurve::SUPP_SPLINE);
    i_propAdj->setInterpolationType(AbPropCurve::getLimitSuppKey(inks[1]), AbPropCurve::SUPP_LINE);
    i_propAdj->setInterpolationType(AbPropCurve::getLimitSuppKey(inks[2]), AbPropCurve::SUPP_LINE);
    gui::StoppableList *list = tab->getInkList();
    list->startListener();
    ColorWidgets::selectRows(list, {0, 1, 2});
    EXPECT_EQ(tab->getTargets(), inks.mid(0, 3));
    EXPECT_TRUE(tab->isSpline());
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(i_propAdj->getInterpolationType(AbPropCurve::getLimitSuppKey(inks[i])),
                  AbPropCurve::SUPP_SPLINE);
    // Deselecting every ink stops point editing.
    ColorWidgets::selectRows(list, {});
    EXPECT_TRUE(tab->getTargets().isEmpty());
    auto *add = tab->findChild<QPushButton *>(QLatin1String(AbCurvePanel::BTN_ADD));
    EXPECT_FALSE(add->isEnabled());
}

// The painters' drawing rule, checked on pixels.
TEST(CurvePaintersTest, GridCurvesWedgeAndLimitPair)
{
    gui::StrategicCanvas canvas;
    canvas.setSize(QSize(262, 262));
    QImage image(262, 262, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter g(&image);
        CurveBaseViewerPainter(258, QPoint(1, 1)).paint(canvas, g);
    }
    for (int at : {66, 130, 194}) {
        EXPECT_EQ(QColor(image.pixel(at, 20)), CurveBaseViewerPainter::LINE_COLOR) << at;
        EXPECT_EQ(QColor(image.pixel(20, at)), CurveBaseViewerPainter::LINE_COLOR) << at;
    }
    EXPECT_NE(QColor(image.pixel(67, 20)), CurveBaseViewerPainter::LINE_COLOR);

    // 65535 with divisor 257 lands on the row of 255 with divisor 1: offset 2 + 256 - 255.
    const QList<QPoint> wide = AbCurveViewerPainter::curvePoints(CurveData(256, 65535), QPoint(2, 2), 257);
    const QList<QPoint> narrow = AbCurveViewerPainter::curvePoints(CurveData(256, 255), QPoint(2, 2), 1);
    EXPECT_EQ(wide, narrow);
    EXPECT_EQ(wide.first(), QPoint(2, 3));

    // The wedge: nothing at -50, half the ramp at 0, all of it at 50.
    const auto wedgeDots = [](int value) {
        gui::StrategicCanvas small;
        small.setSize(QSize(80, 80));
        QImage picture(80, 80, QImage::Format_RGB32);
        QPainter g(&picture);
        DensityViewerPainter([value]() { return value; }, QColor(255, 0, 0)).paint(small, g);
        g.end();
        int red = 0;
        for (int y = 0; y < 80; ++y)
            for (int x = 0; x < 80; ++x)
                red += picture.pixel(x, y) == qRgb(255, 0, 0);
        return red;
    };
    EXPECT_EQ(wedgeDots(-50), 0);
    const int half = wedgeDots(0);
    const int full = wedgeDots(50);
    EXPECT_GT(half, 0);
    EXPECT_NEAR(double(half) / full, 0.25, 0.05); // half the sides: a quarter of the area

    // The tertiary limit at primary 50 % is drawn at half the height of its stored values.
    struct Pair final : IfMultiCurveData {
        std::optional<CurveData> getCurveData(int which, int) const override
        {
            return which == 2 ? std::optional<CurveData>(CurveData(256, 200)) : std::nullopt;
        }
        double getPrimaryPercent(int) const override { return 50.0; }
    } pair;
    QImage limits(262, 262, QImage::Format_RGB32);
    limits.fill(Qt::white);
    {
        QPainter g(&limits);
        ColorMultiCurvePainter(&pair, 1, QColor(0, 0, 255), QPoint(1, 1)).paint(canvas, g);
    }
    int row = -1;
    for (int y = 0; y < 262 && row < 0; ++y)
        for (int x = 0; x < 20; ++x)
            if (limits.pixel(x, y) == qRgb(0, 0, 255))
                row = y;
    EXPECT_EQ(row, 1 + 256 - 100);
}

// What a curve painter marks: the solid curve with its control points and the active one filled,
// the dotted previous curve alone, and nothing at all without a curve or with an empty one.
TEST(CurvePaintersTest, CurvePainterMarksOnlyWhatItsStateAsks)
{
    struct Source final : IfColorCurveData {
        std::optional<CurveData> curve;
        std::optional<CurveControls> controls;
        std::optional<QPoint> active;
        std::optional<CurveData> getCurveData(int, bool) const override { return curve; }
        std::optional<CurveControls> getControls(int) const override { return controls; }
        std::optional<QPoint> getActiveCtrl(int) const override { return active; }
    };
    const QRgb ink = qRgb(200, 0, 0);
    // The point at value 0 would be marked at the top of the picture on a curve of no values.
    const CurveControls points{{0, QPoint(50, 200)}, {1, QPoint(150, 200)}, {2, QPoint(100, 0)}};
    // Offset (2, 2), 256 values of 100: the curve runs along row 2 + 256 - 100. A point at
    // (x, 200) is marked by the 6 x 6 square from (x - 1, 55).
    constexpr int curveRow = 158;
    struct Case {
        const char *name;
        bool dotted;
        std::optional<int> values; // the curve's length; none: no curve
        std::optional<QPoint> active;
        bool solidCurve, gappedCurve, outlines, activeFilled;
    };
    const Case cases[] = {
        {"solid with an active point", false, 256, QPoint(50, 200), true, false, true, true},
        {"solid without an active point", false, 256, std::nullopt, true, false, true, false},
        {"dotted previous curve", true, 256, QPoint(50, 200), false, true, false, false},
        {"no curve", false, std::nullopt, QPoint(50, 200), false, false, false, false},
        {"empty curve", false, 0, QPoint(100, 0), false, false, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Source source;
        if (c.values)
            source.curve = CurveData(*c.values, 100);
        source.controls = points;
        source.active = c.active;
        gui::StrategicCanvas canvas;
        canvas.setSize(QSize(262, 262));
        QImage image(262, 262, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter g(&image);
            ColorAdjustCurvePainter(&source, 1, QColor(ink), c.dotted, QPoint(2, 2))
                .paint(canvas, g);
        }
        // The 6 x 6 square of each control point, where its marks may lie.
        QList<QRect> marks;
        if (c.outlines) {
            for (const QPoint &p : points)
                marks << QRect(2 + p.x() - 3, 2 + 256 - p.y() - 3, 6, 6);
        }
        int onCurve = 0, elsewhere = 0, stray = 0;
        for (int y = 0; y < 262; ++y) {
            for (int x = 0; x < 262; ++x) {
                const QRgb pixel = image.pixel(x, y);
                const bool curve = y == curveRow && x >= 2 && x < 258;
                if (pixel == ink)
                    ++(curve ? onCurve : elsewhere);
                // Any other colour, or the ink off the curve and the marks, is drawn unasked.
                const bool asked = curve || std::any_of(marks.begin(), marks.end(),
                                                        [x, y](const QRect &r) {
                                                            return r.contains(x, y);
                                                        });
                if (pixel != qRgb(255, 255, 255) && (pixel != ink || !asked))
                    ++stray;
            }
        }
        EXPECT_EQ(stray, 0) << "pixels drawn that the state does not ask for";
        EXPECT_EQ(onCurve == 256, c.solidCurve) << onCurve;
        EXPECT_EQ(onCurve > 100 && onCurve < 156, c.gappedCurve) << onCurve;
        EXPECT_EQ(image.pixel(149, 55) == ink, c.outlines) << "outline of the other point";
        EXPECT_EQ(image.pixel(49, 55) == ink, c.outlines) << "outline of the active point";
        EXPECT_EQ(image.pixel(52, 58) == ink, c.activeFilled) << "inside the active point";
        EXPECT_NE(image.pixel(152, 58), ink) << "inside a point that is not active";
        if (!c.values || *c.values == 0) {
            EXPECT_EQ(elsewhere, 0);
        }
    }
}

} // namespace
} // namespace kelp::color
