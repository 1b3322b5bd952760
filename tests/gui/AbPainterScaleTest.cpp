// The ruler painters: where graduations and labels fall for the resolution and label width,
// which labels survive at the ends, negative positions and the inch and vertical variants.
#include "gui/AbPainterScale.h"
#include "gui/FlInchPainterScaleH.h"
#include "gui/FlMmPainterScaleH.h"
#include "gui/StrategicCanvas.h"
#include "gui/VrMmPainterScaleH.h"
#include "gui/VrMmPainterScaleV.h"

#include <QtGui/QFontMetrics>
#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <gtest/gtest.h>

#include <algorithm>

namespace kelp::gui {
namespace {

using foundation::DimDouble;

QFontMetrics scaleMetrics()
{
    static QImage device(1, 1, QImage::Format_ARGB32_Premultiplied);
    // Measuring against an image ties the label widths to the image's resolution instead of that
    // of a screen.
    return QFontMetrics(AbPainterScale::fontScale(), &device);
}

// Keeps the order of the layout, which runs from the right end to the left with rising values; the
// tests rely on it when they take the first or last entry.
QList<int> labelValues(const AbPainterScale::Marks &marks)
{
    QList<int> values;
    for (const AbPainterScale::Label &label : marks.oLabel_l)
        values.append(label.iValue);
    return values;
}

TEST(AbPainterScale, At72DpiGraduatesEveryMillimetreAndLabelsEvery20)
{
    VrMmPainterScaleH ruler;
    // An area of 3000 dots (about 1058 mm) gives four-digit labels.
    ruler.setDrawArea(QPoint(0, 0), DimDouble(3000, 25));
    // 72 dots per inch are about 2.83 dots per millimetre. The value 0 lies at the right end of
    // the 3000-dot area, so the 600 dots in view show only its far part, from roughly 847 to 1058
    // mm.
    const auto marks = ruler.layout(600, 25, 72.0, scaleMetrics());
    EXPECT_EQ(marks.iLabelStep, 10);
    EXPECT_EQ(marks.iTickStep, 1);
    // Only every second label step gets a label: 10 mm span about 28 dots, 20 mm about 57.
    EXPECT_EQ(marks.iSkip, 2);
    // Stops the test here if labels are missing, since the loops below would pass on an empty
    // list.
    ASSERT_GE(marks.oLabel_l.size(), 5);
    for (const AbPainterScale::Label &label : marks.oLabel_l) {
        SCOPED_TRACE(label.iValue);
        EXPECT_EQ(label.iValue % 20, 0);
        EXPECT_GE(label.iPos, 0);
        EXPECT_LE(label.iPos + label.iWidth, 600);
    }
    const QList<int> values = labelValues(marks);
    for (int i = 1; i < values.size(); ++i)
        EXPECT_EQ(values[i] - values[i - 1], 20);
    // Graduations every millimetre, long ones every 10.
    ASSERT_GE(marks.oTick_l.size(), 2);
    // Values grow to the left, so the first graduation has the larger x. At 2.83 dots each,
    // whole-pixel positions are 2 or 3 apart.
    const int gap = marks.oTick_l[0].oFrom.x() - marks.oTick_l[1].oFrom.x();
    EXPECT_GE(gap, 2);
    EXPECT_LE(gap, 3);
    for (const AbPainterScale::Tick &tick : marks.oTick_l) {
        EXPECT_EQ(tick.oTo.y(), 24);
        // Graduations stand on the bottom row, 24. Long ones start at row 13, short ones at row
        // 19.
        EXPECT_EQ(tick.oFrom.y(), tick.bLong ? 25 - 12 : 25 - 6);
    }
}

TEST(AbPainterScale, AtOneDotPerMillimetreLabelsEvery100)
{
    VrMmPainterScaleH ruler;
    ruler.setDrawArea(QPoint(0, 0), DimDouble(3000, 25));
    const auto marks = ruler.layout(1200, 25, 25.4, scaleMetrics());
    // With one dot per millimetre, graduations for each value would touch, so the step goes up to
    // 10.
    EXPECT_EQ(marks.iTickStep, 10);
    EXPECT_EQ(marks.iLabelStep, 100);
    EXPECT_EQ(marks.iSkip, 1);
    for (int value : labelValues(marks))
        EXPECT_EQ(value % 100, 0);
    // The first value in view is 1800 mm, at 3000 - 1800 - 1; its label would be cut at the
    // right end, so the first label is 1900.
    EXPECT_EQ(marks.oTick_l.first().oFrom.x(), 1199);
    // 1900 lies at 3000 - 1900 - 1 = 1099, a hundred dots inside the right end, where its label
    // fits whole.
    EXPECT_EQ(labelValues(marks).first(), 1900);
}

TEST(AbPainterScale, LabelZeroStaysFlushWithTheRightEndOthersAreDroppedWhenCut)
{
    VrMmPainterScaleH ruler;
    // The area is as wide as the ruler, which puts 0 on the last column, 600 - 0 - 1 = 599, and so
    // into view.
    ruler.setDrawArea(QPoint(0, 0), DimDouble(600, 25));
    const auto marks = ruler.layout(600, 25, 72.0, scaleMetrics());
    ASSERT_FALSE(marks.oLabel_l.isEmpty());
    const AbPainterScale::Label zero = marks.oLabel_l.first();
    EXPECT_EQ(zero.iValue, 0);
    // A label centred on column 599 would run over the end; the one for 0 is moved inward instead
    // of being dropped.
    EXPECT_EQ(zero.iPos + zero.iWidth, 600) << "flush with the right end";
    for (const AbPainterScale::Label &label : marks.oLabel_l) {
        SCOPED_TRACE(label.iValue);
        EXPECT_GE(label.iPos, 0);
        EXPECT_LE(label.iPos + label.iWidth, 600);
    }
    // The largest value in view (about 211 mm) would be cut at the left end: not drawn.
    EXPECT_LT(labelValues(marks).last(), 211);
}

TEST(AbPainterScale, NegativePositionsOnlyWithMinusScaleAndSignOnlyWithoutAbsValue)
{
    VrMmPainterScaleH ruler;
    // The area ends 300 dots before the ruler's right end: about -105 mm there.
    ruler.setDrawArea(QPoint(0, 0), DimDouble(300, 25));
    // Here 0 falls on column 299, so everything from 300 to 599 is negative and must stay empty
    // while the minus scale is off.
    auto marks = ruler.layout(600, 25, 72.0, scaleMetrics());
    for (const AbPainterScale::Label &label : marks.oLabel_l)
        EXPECT_GE(label.iValue, 0);
    for (const AbPainterScale::Tick &tick : marks.oTick_l)
        EXPECT_LT(tick.oFrom.x(), 300);

    ruler.setMinusScale(true);
    // Marks are a result of one layout call, so they have to be fetched again after each change of
    // a setting.
    marks = ruler.layout(600, 25, 72.0, scaleMetrics());
    const auto negative = std::find_if(marks.oLabel_l.begin(), marks.oLabel_l.end(),
                                       [](const auto &label) { return label.iValue < 0; });
    // Has to be an ASSERT, because the iterator is dereferenced next and the end iterator must not
    // be.
    ASSERT_NE(negative, marks.oLabel_l.end());
    EXPECT_TRUE(negative->sText.startsWith(QLatin1Char('-')));

    // The minus scale stays on, so the negative side is still laid out and only the sign in the
    // text goes away.
    ruler.setAbsValue(true);
    marks = ruler.layout(600, 25, 72.0, scaleMetrics());
    for (const AbPainterScale::Label &label : marks.oLabel_l)
        EXPECT_FALSE(label.sText.startsWith(QLatin1Char('-')));
}

TEST(AbPainterScale, InchRulerLabelsWholeInches)
{
    FlInchPainterScaleH ruler;
    ruler.setDrawArea(QPoint(0, 0), DimDouble(1000, 25));
    const auto marks = ruler.layout(600, 25, 72.0, scaleMetrics());
    EXPECT_EQ(marks.iTickStep, 1) << "tenths of an inch";
    ASSERT_GE(marks.oLabel_l.size(), 3);
    for (const AbPainterScale::Label &label : marks.oLabel_l) {
        SCOPED_TRACE(label.iValue);
        EXPECT_EQ(label.iValue % 10, 0);
        // Values count tenths of an inch, so the label for the value 30 reads 3.
        EXPECT_EQ(label.sText, QString::number(label.iValue / 10));
    }
}

TEST(AbPainterScale, VerticalRulerRunsUpwardFromTheBottom)
{
    VrMmPainterScaleV ruler;
    ruler.setDrawArea(QPoint(0, 0), DimDouble(25, 400));
    const auto marks = ruler.layout(25, 400, 72.0, scaleMetrics());
    ASSERT_FALSE(marks.oTick_l.isEmpty());
    // Same rule as in the horizontal ruler, applied to the height: 400 - 0 - 1 = 399.
    EXPECT_EQ(marks.oTick_l.first().oFrom.y(), 399) << "0 at the bottom";
    for (const AbPainterScale::Tick &tick : marks.oTick_l) {
        EXPECT_EQ(tick.oFrom.y(), tick.oTo.y());
        EXPECT_EQ(tick.oTo.x(), 24);
    }
    // In a vertical ruler iPos and iWidth run along the height, so the label for 0 ends flush with
    // the bottom edge.
    EXPECT_EQ(marks.oLabel_l.first().iPos + marks.oLabel_l.first().iWidth, 400);
}

// A ruler scrolled in its header lays its labels out whole inside the part in sight, at both of
// its ends, wherever that part begins.
TEST(AbPainterScale, LabelsStayWholeInThePartInSight)
{
    VrMmPainterScaleV ruler;
    ruler.setDrawArea(QPoint(0, 0), DimDouble(25, 2000));
    const auto whole = ruler.layout(25, 2000, 72.0, scaleMetrics());
    ASSERT_FALSE(whole.oLabel_l.isEmpty());
    // Steps of 7 let the ends of the part in sight meet the labels at many different offsets. The
    // last start is 1596, and 1596 + 397 = 1993 still lies within the 2000 dots.
    for (int from = 0; from < 1600; from += 7) {
        SCOPED_TRACE(from);
        const int to = from + 397;
        const auto marks = ruler.layout(25, 2000, 72.0, scaleMetrics(), std::pair(from, to));
        for (const AbPainterScale::Label &label : marks.oLabel_l) {
            // Labels entirely outside the part in sight do not matter. The end is exclusive: one
            // at 100 with a width of 30 is out when the part begins at 130.
            if (label.iPos + label.iWidth <= from || label.iPos >= to)
                continue;
            EXPECT_GE(label.iPos, from) << label.sText.toStdString();
            EXPECT_LE(label.iPos + label.iWidth, to) << label.sText.toStdString();
        }
    }
}

TEST(AbPainterScale, RenderedRulerShowsGraduationsAndLabels)
{
    StrategicCanvas canvas;
    canvas.setSize(QSize(600, 25));
    canvas.setDpi(DimDouble(72.0, 72.0));
    // Held by a shared pointer because the same ruler is added to a second canvas below.
    auto ruler = std::make_shared<FlMmPainterScaleH>();
    ruler->setDrawArea(QPoint(0, 0), QSize(3000, 25));
    canvas.addPainter(ruler);
    QImage image(600, 25, QImage::Format_ARGB32_Premultiplied);
    QPainter g(&image);
    canvas.paint(g, QRect());
    // The painter has to be finished before the image is read.
    g.end();

    int linePixels = 0;
    int labelPixels = 0;
    for (int y = 0; y < 25; ++y)
        for (int x = 0; x < 600; ++x) {
            const QColor c = image.pixelColor(x, y);
            // Lines are matched by their exact colour. Label edges are blended with the
            // background, so any clearly green pixel counts: (60, 160, 60) does, (90, 120, 60)
            // does not, because its red is not below 80.
            if (c == AbPainterScale::colorLine())
                ++linePixels;
            else if (c.green() > 100 && c.red() < c.green() - 40 && c.blue() < c.green() - 40)
                ++labelPixels;
        }
    // Lower bounds are used because the exact number of glyph pixels depends on the font.
    EXPECT_GT(linePixels, 200);
    EXPECT_GT(labelPixels, 20);

    // Without a resolution the ruler draws nothing rather than failing.
    StrategicCanvas bare;
    bare.setSize(QSize(600, 25));
    bare.addPainter(ruler);
    QImage blank(600, 25, QImage::Format_ARGB32_Premultiplied);
    QPainter gb(&blank);
    bare.paint(gb, QRect());
    gb.end();
    // A new QImage starts with undefined pixels, so the white must have been painted by the
    // canvas. Row 24 is the one on which graduations would stand.
    EXPECT_EQ(blank.pixelColor(300, 24), QColor(Qt::white));
}

} // namespace
} // namespace kelp::gui
