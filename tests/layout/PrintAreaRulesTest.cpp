// The print-area display-origin converters, the correction rules of the three model kinds and
// the distance texts of the indicator strips, on presets held in memory.
#include "layout/AbCoordinatesConverter.h"
#include "layout/AbInfArea.h"
#include "layout/AbPrintAreaDelegator.h"
#include "layout/InfAreaFactory.h"
#include "layout/PrintAreaPainters.h"

#include "settings/AbTextProperty.h"

#include "foundation/values/DimDouble.h"
#include "foundation/values/RectDouble.h"

#include "gui/StrategicCanvas.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace kelp::layout {
namespace {

using foundation::DimDouble;
using Values = std::map<std::string, double>;

// Holds one print-area preset in memory, so a converter or rule class can read and rewrite it as
// its target. Each test lists only the keys it cares about; the constructor supplies the others.
class MemoryArea final : public settings::AbTextProperty {
public:
    explicit MemoryArea(const Values &values)
    {
        // The constructor walks this table, not the caller's map, so it is the full list of
        // numeric keys: one that is missing here is dropped without an error, even if a test
        // passes it. Unlisted areas come out as 100 x 100 at offset 0 with the origin at 0, and
        // several expected results below depend on that 100.
        const Values all{{"AreaX", 0}, {"AreaY", 0}, {"AreaScan", 100}, {"AreaFeed", 100},
                         {"OrgX", 0},  {"OrgY", 0},  {"PlcyScan", 0},   {"PlcyFeed", 0},
                         {"FixOrgScan", 0}, {"FixOrgFeed", 0}};
        for (const auto &[key, value] : all)
            put(key, values.count(key) ? values.at(key) : value);
        set(QStringLiteral("Removable"), true);
    }
    void put(const std::string &key, double value)
    {
        const QString name = QString::fromStdString(key);
        // rfind with position 0 matches only at the start, so this is a prefix test. Policy and
        // fixed-origin keys are stored as int and lengths as double; a new whole-number key needs
        // its prefix added here.
        if (key.rfind("Plcy", 0) == 0 || key.rfind("FixOrg", 0) == 0)
            set(name, static_cast<int>(value));
        else
            set(name, value);
    }
    double at(const std::string &key) const { return getDouble(QString::fromStdString(key)); }
    std::unique_ptr<settings::AbTextProperty> clone() const override
    {
        return std::make_unique<MemoryArea>(Values{});
    }
};

// The scan size goes in as the width of the max area and the feed size as its height. The caller
// owns the result and must keep it alive while a converter, rule object or strip built on its raw
// pointer is in use.
std::unique_ptr<AbInfArea> flatTable(const char *model, double scan, double feed)
{
    return InfAreaFactory::create(QString::fromLatin1(model), DimDouble(scan, feed));
}

TEST(CoordinatesConverterTest, LeftTopMirrorsOffsetsOriginsAndPolicies)
{
    const auto area = flatTable("060101", 605, 505);
    MemoryArea preset({{"AreaX", 100}, {"AreaScan", 200}, {"AreaY", 50}, {"AreaFeed", 300},
                       {"OrgX", 20}, {"OrgY", 30}});
    CoordinatesConverterLT lt(area.get());
    lt.setTarget(&preset);
    // A left-top offset is what remains of the max area beyond the stored offset and the width:
    // 605 - 100 - 200 = 305. The way back has the same form, so a shown 50 stores 605 - 200 - 50 =
    // 355, and along the feed 505 - 50 - 300 = 155.
    EXPECT_EQ(lt.CnvClipScanOffsetToDisp(), 305);
    EXPECT_EQ(lt.CnvClipScanOffsetToValue(50), 355);
    EXPECT_EQ(lt.CnvClipFeedOffsetToDisp(), 155);
    // The origin is mirrored within the area's own width, not the max area: 200 - 20 = 180, and
    // 180 converts back to 20. The shown corner is therefore stored as the full width, 200.
    EXPECT_EQ(lt.CnvOrgSacnToDisp(), 180);
    EXPECT_EQ(lt.CnvOrgScanToValue(180), 20);
    EXPECT_EQ(lt.getOrgScanCornerValue(), 200);
    EXPECT_EQ(lt.getOrgScanCenterrValue(), 100);
    // Pairs of shown and stored value. Mirroring swaps the outer policies 0 and 2 and leaves the
    // middle 1; the out-of-range 5 falls back to 0.
    const int policies[][2] = {{0, 2}, {1, 1}, {2, 0}, {5, 0}};
    for (const auto &p : policies)
        EXPECT_EQ(lt.CnvPolicyToValue(p[0]), p[1]) << p[0];
    // The fixed origin swaps 1 and 3 around the middle 2. Here 0 stays 0, outside the swap, and
    // the out-of-range 4 also gives 0.
    const int fixed[][2] = {{0, 0}, {1, 3}, {2, 2}, {3, 1}, {4, 0}};
    for (const auto &f : fixed)
        EXPECT_EQ(lt.CnvFixOrgToValue(f[0]), f[1]) << f[0];

    // Widening past the left edge clamps the width and puts the area at the right edge;
    // the origin keeps its distance from the left edge.
    EXPECT_EQ(lt.CnvClipScanToValue(200, 400), 300);
    // The left edge is shown at 305, so a width of 400 would need a stored offset of 605 - 305 -
    // 400 = -100. The offset stops at 0 and the width at 605 - 305 = 300. The origin was shown 180
    // from the left, so it is now stored as 300 - 180 = 120.
    EXPECT_EQ(preset.at("AreaX"), 0);
    // The text is checked as well because a numeric comparison also accepts negative zero, which
    // could be written differently.
    EXPECT_EQ(preset.getString(QStringLiteral("AreaX")), QStringLiteral("0"));
    EXPECT_EQ(preset.at("OrgX"), 120);

    // Default: the whole max area in both variants.
    CoordinatesConverterRB rb(area.get());
    // The casts give both list elements one type, which the braced list needs. Every converter
    // gets a fresh preset with a non-zero offset and origin, so a value that the default
    // conversion fails to reset shows up.
    for (AbCoordinatesConverter *converter : {static_cast<AbCoordinatesConverter *>(&lt),
                                              static_cast<AbCoordinatesConverter *>(&rb)}) {
        MemoryArea other({{"AreaX", 7}, {"AreaScan", 20}, {"OrgX", 3}});
        converter->setTarget(&other);
        converter->CnvDefaultToValue(area->getValidMaxArea());
        EXPECT_EQ(other.at("AreaX"), 0);
        EXPECT_EQ(other.at("AreaY"), 0);
        EXPECT_EQ(other.at("AreaScan"), 605);
        EXPECT_EQ(other.at("AreaFeed"), 505);
        EXPECT_EQ(other.at("OrgX"), 0);
    }
}

// Every left-top conversion on both axes, from a stored area (offset 100, width 200, origin 20
// across; offset 50, length 300, origin 30 along) in a 605 x 505 max area, worked from the rules.
TEST(CoordinatesConverterTest, LeftTopConvertsEachAxisWithItsOwnValues)
{
    using Conv = AbCoordinatesConverter;
    // One resize made on the picture: the three values written to the preset after the earlier
    // ones were recorded, and the origin expected once the conversion has run.
    struct Image { double size, offset, org, expectedOrg; };
    // One row describes an axis completely: its keys, its converter methods as member pointers,
    // and the expected results. The same test body then runs for both axes, and because their
    // numbers differ, a method that reads the other axis's values fails.
    struct Axis {
        const char *name;
        const char *sizeKey, *offsetKey, *orgKey;
        double (Conv::*corner)() const;
        double (Conv::*centre)() const;
        double (Conv::*orgToValue)(double) const;
        double (Conv::*orgToDisp)() const;
        double (Conv::*offsetToValue)(double) const;
        double (Conv::*offsetToDisp)() const;
        double (Conv::*sizeToValue)(double, double);
        double cornerValue, centreValue, orgValueOf40, orgShown, offsetValueOf60, offsetShown;
        double grown, grownOffset, grownOrg; // the size typed 50 larger
        double defaultOffset;                // of the shown rectangle (10, 20, 300, 400)
        Image images[4];                     // resized on the picture
    };
    // Growing by 50 keeps the shown offset: scan 605 - 305 - 250 = 50 and feed 505 - 155 - 350 =
    // 0, with origins 250 - 180 = 70 and 350 - 270 = 80. The default offsets are 605 - 10 - 300 =
    // 295 and 505 - 20 - 400 = 85. In the picture rows the first origin is the growth, 250 - 200 =
    // 50; the second is the origin stored before, 20 or 30; the last two are the new size less the
    // shown origin, 150 - 180 = -30 and 250 - 270 = -20.
    const Axis axes[] = {
        {"scan", "AreaScan", "AreaX", "OrgX", &Conv::getOrgScanCornerValue,
         &Conv::getOrgScanCenterrValue, &Conv::CnvOrgScanToValue, &Conv::CnvOrgSacnToDisp,
         &Conv::CnvClipScanOffsetToValue, &Conv::CnvClipScanOffsetToDisp,
         &Conv::CnvClipScanToValue, 200, 100, 160, 180, 345, 305, 250, 50, 70, 295,
         // Grown with the origin at the corner: it follows to the old width; narrowed from the
         // left with it there: it keeps its shown distance; narrowed from the right with it
         // there, or with it elsewhere: it stays where it was shown.
         {{250, 100, 0, 50}, {150, 120, 0, 20}, {150, 100, 0, -30}, {150, 100, 20, -30}}},
        {"feed", "AreaFeed", "AreaY", "OrgY", &Conv::getOrgFeedCornerValue,
         &Conv::getOrgFeedCenterrValue, &Conv::CnvOrgFeedToValue, &Conv::CnvOrgFeedToDisp,
         &Conv::CnvClipFeedOffsetToValue, &Conv::CnvClipFeedOffsetToDisp,
         &Conv::CnvClipFeedToValue, 300, 150, 260, 270, 145, 155, 350, 0, 80, 85,
         {{350, 50, 0, 50}, {250, 70, 0, 30}, {250, 50, 0, -20}, {250, 50, 30, -20}}},
    };
    const auto area = flatTable("060101", 605, 505);
    const Values stored{{"AreaX", 100}, {"AreaScan", 200}, {"AreaY", 50}, {"AreaFeed", 300},
                        {"OrgX", 20},   {"OrgY", 30}};
    for (const Axis &a : axes) {
        SCOPED_TRACE(a.name);
        MemoryArea preset(stored);
        CoordinatesConverterLT lt(area.get());
        lt.setTarget(&preset);
        EXPECT_EQ((lt.*a.corner)(), a.cornerValue);
        EXPECT_EQ((lt.*a.centre)(), a.centreValue);
        EXPECT_EQ((lt.*a.orgToValue)(40), a.orgValueOf40);
        EXPECT_EQ((lt.*a.orgToDisp)(), a.orgShown);
        EXPECT_EQ((lt.*a.offsetToValue)(60), a.offsetValueOf60);
        EXPECT_EQ((lt.*a.offsetToDisp)(), a.offsetShown);

        const double old = preset.at(a.sizeKey);
        // The old size comes first and the new one second. The accepted size is the return value,
        // while the offset and origin are rewritten in the preset itself.
        EXPECT_EQ((lt.*a.sizeToValue)(old, old + 50), a.grown);
        EXPECT_EQ(preset.at(a.offsetKey), a.grownOffset);
        EXPECT_EQ(preset.at(a.orgKey), a.grownOrg);

        // The growth above changed the first preset, so the default conversion starts again from
        // the stored values.
        MemoryArea fresh(stored);
        lt.setTarget(&fresh);
        lt.CnvDefaultToValue(foundation::RectDouble(10, 20, 300, 400));
        EXPECT_EQ(fresh.at(a.offsetKey), a.defaultOffset);

        for (const Image &image : a.images) {
            SCOPED_TRACE(testing::Message() << "resized to " << image.size);
            MemoryArea resized(stored);
            lt.setTarget(&resized);
            // Both snapshots must be taken after setTarget and before the new values are put in.
            // The conversion compares the preset with them; taken later, they would already hold
            // the resized area and the old origin would be lost.
            lt.setOrgBeforeValue();
            lt.setClipBeforeValue();
            resized.put(a.sizeKey, image.size);
            resized.put(a.offsetKey, image.offset);
            resized.put(a.orgKey, image.org);
            lt.CnvOrgAreaImageToValue();
            EXPECT_EQ(resized.at(a.orgKey), image.expectedOrg);
        }
    }
}

TEST(CoordinatesConverterTest, RightBottomShowsAsStored)
{
    const auto area = flatTable("060101", 605, 505);
    MemoryArea preset({{"AreaX", 100}, {"AreaScan", 200}, {"OrgX", 20}});
    CoordinatesConverterRB rb(area.get());
    rb.setTarget(&preset);
    EXPECT_EQ(rb.CnvClipScanOffsetToDisp(), 100);
    EXPECT_EQ(rb.CnvClipScanOffsetToValue(50), 50);
    EXPECT_EQ(rb.CnvOrgSacnToDisp(), 20);
    EXPECT_EQ(rb.CnvPolicyToValue(0), 0);
    EXPECT_EQ(rb.CnvFixOrgToValue(1), 1);
    EXPECT_EQ(rb.getOrgScanCornerValue(), 0);
    // Unlike the left-top variant, this one does not limit the width: 900 comes back whole in a
    // 605 wide max area, and the offset and origin stay as stored.
    EXPECT_EQ(rb.CnvClipScanToValue(200, 900), 900);
    EXPECT_EQ(preset.at("AreaX"), 100);
    EXPECT_EQ(preset.at("OrgX"), 20);
}

// A change to one property and the corrections it must cause. The index names the edited property,
// and after lists only the keys expected to differ, so an empty map means that nothing may change.
struct RuleCase {
    const char *name;
    const char *model;
    DimDouble maxArea;
    Values before;
    int index;
    Values after;
};

class PrintAreaRules : public ::testing::TestWithParam<RuleCase> {};

TEST_P(PrintAreaRules, CorrectTheChange)
{
    const RuleCase &c = GetParam();
    const auto area = flatTable(c.model, c.maxArea.getWidth(), c.maxArea.getHeight());
    ASSERT_NE(area, nullptr);
    std::unique_ptr<AbPrintAreaDelegator> rules;
    // The rule class is picked from the model string alone: 040201 gets the fixed-origin rules,
    // 060102 the detecting ones, and any other model the plain ones. A case for a further special
    // model needs its own branch here.
    if (QLatin1String(c.model) == QLatin1String("040201"))
        rules = std::make_unique<FixOrgPrintAreaDelegator>(area.get());
    else if (QLatin1String(c.model) == QLatin1String("060102"))
        rules = std::make_unique<DetectPrintAreaDelegator>(area.get());
    else
        rules = std::make_unique<PrintAreaDelegator>(area.get());
    MemoryArea preset(c.before);
    // A second preset from the same values keeps the state before the correction, defaults
    // included, as the expectation for keys that after does not mention.
    const MemoryArea untouched(c.before);
    rules->setTarget(&preset);
    rules->changePropValue(c.index);
    for (const char *key : {"AreaX", "AreaY", "AreaScan", "AreaFeed", "OrgX", "OrgY"}) {
        const double expected = c.after.count(key) ? c.after.at(key) : untouched.at(key);
        EXPECT_DOUBLE_EQ(preset.at(key), expected) << key;
    }
}

// Plain rules: at offset 590 only 15 mm remain, so the minimum width 25.4 wins and the offset
// moves to 605 - 25.4 = 579.6. With both offsets edited, an oversized area keeps its width and
// gets 605 - 700 = -95. Fixed origin: (610 - 400) / 2 = 105, with the origin at half the size on
// both axes, hence OrgY 50 from the default length 100. Detecting rules centre the width, (605 -
// 300) / 2 = 152.5, and zero the origin. The last three start out of range to show that nothing is
// touched.
INSTANTIATE_TEST_SUITE_P(
    Models, PrintAreaRules,
    ::testing::Values(
        RuleCase{"PlainWidthBeyondTheMaxArea", "060101", {605, 505},
                 {{"AreaX", 500}, {"AreaScan", 200}}, 0, {{"AreaScan", 105}}},
        RuleCase{"PlainWidthBelowTheMinimum", "060101", {605, 505},
                 {{"AreaX", 500}, {"AreaScan", 10}}, 0, {{"AreaScan", 25.4}}},
        RuleCase{"PlainMinimumKeptInsideTheMaxArea", "060101", {605, 505},
                 {{"AreaX", 590}, {"AreaScan", 10}}, 0, {{"AreaScan", 25.4}, {"AreaX", 579.6}}},
        RuleCase{"PlainNegativeOriginRaised", "060101", {605, 505},
                 {{"OrgX", -3}}, 6, {{"OrgX", 0}}},
        RuleCase{"PlainOriginBeyondTheWidth", "060101", {605, 505},
                 {{"AreaScan", 100}, {"OrgY", 150}}, 7, {{"OrgY", 100}}},
        RuleCase{"PlainNegativeOffsetAloneStops", "060101", {605, 505},
                 {{"AreaX", -5}, {"AreaScan", 700}}, 3, {{"AreaX", 0}}},
        RuleCase{"PlainBothOffsets", "060101", {605, 505},
                 {{"AreaX", -5}, {"AreaScan", 700}, {"AreaY", 480}, {"AreaFeed", 100}}, 5,
                 {{"AreaX", -95}, {"AreaY", 405}, {"AreaScan", 700}}},
        RuleCase{"FixedOriginCentredWidth", "040201", {610, 420},
                 {{"FixOrgScan", 2}, {"AreaScan", 400}}, 0, {{"AreaX", 105}, {"OrgX", 200}, {"OrgY", 50}}},
        RuleCase{"FixedOriginTooWide", "040201", {610, 420},
                 {{"FixOrgScan", 2}, {"AreaScan", 700}, {"AreaX", 40}}, 0,
                 {{"AreaScan", 610}, {"AreaX", 0}, {"OrgX", 305}, {"OrgY", 50}}},
        RuleCase{"FixedOriginAxisChanged", "040201", {610, 420},
                 {{"FixOrgFeed", 2}, {"AreaFeed", 100}, {"AreaY", 3}}, 10, {{"AreaY", 160}}},
        RuleCase{"DetectedWidthCentred", "060102", {605, 505},
                 {{"AreaScan", 300}, {"OrgX", 12}}, 0, {{"AreaX", 152.5}, {"OrgX", 0}}},
        RuleCase{"DetectedLengthClamped", "060102", {605, 505},
                 {{"AreaFeed", 600}, {"AreaY", 20}, {"OrgY", 9}}, 1,
                 {{"AreaFeed", 505}, {"AreaY", 0}, {"OrgY", 0}}},
        RuleCase{"ScanPolicyChangesNothing", "060101", {605, 505},
                 {{"AreaX", 700}, {"OrgX", -1}}, 8, {}},
        RuleCase{"FeedPolicyChangesNothing", "060101", {605, 505},
                 {{"AreaX", 700}, {"OrgX", -1}}, 9, {}},
        RuleCase{"NoneChangesNothing", "060101", {605, 505},
                 {{"AreaX", 700}, {"OrgX", -1}}, 11, {}}),
    [](const auto &info) { return std::string(info.param.name); });

// The table above compares numbers only, so the stored text of a zero is checked here.
TEST(PrintAreaRulesZeroTest, ACorrectionToZeroStoresTheWholeNumber)
{
    const auto area = flatTable("060101", 605, 505);
    MemoryArea preset({{"OrgX", -3}});
    PrintAreaDelegator rules(area.get());
    rules.setTarget(&preset);
    rules.changePropValue(AbPrintAreaDelegator::IDX_ORG_SCAN);
    EXPECT_EQ(preset.getString(QStringLiteral("OrgX")), QStringLiteral("0"));
}

TEST(AreaIndicatorTextTest, DecimalsLimitButDoNotPad)
{
    const auto area = flatTable("060101", 605, 505);
    struct Case {
        double mm;
        int decimals;
        const char *text;
    };
    // Offset and origin hold the same length, so one expected text serves both markers. 12.125 is
    // exact in binary and thus a true tie, which must round up to 12.13. The zeros of 100 must
    // survive when unused decimals are dropped.
    for (const Case &c : {Case{12.5, 2, "12.5"}, Case{12.125, 2, "12.13"}, Case{12.7, 0, "13"},
                          Case{100, 0, "100"}}) {
        MemoryArea preset({{"AreaX", c.mm}, {"OrgX", c.mm}});
        PainterAreaIndicatorHRBmm strip(area.get());
        strip.setTarget(&preset);
        strip.setDcmlKeyMov(c.decimals);
        EXPECT_EQ(strip._getDivStr(), QLatin1String(c.text)) << c.mm;
        EXPECT_EQ(strip._getOrgStr(), QLatin1String(c.text)) << c.mm;
    }
    // Left-top strips measure to the far edges; inches convert.
    MemoryArea preset({{"AreaX", 100}, {"AreaScan", 200}, {"OrgX", 50}});
    // The far-edge distances are 605 - 100 - 200 = 305 mm and 200 - 50 = 150 mm; divided by 25.4
    // they give 12.008 and 5.906, rounded to two decimals.
    PainterAreaIndicatorHLTinch inch(area.get());
    inch.setTarget(&preset);
    inch.setDcmlKeyMov(2);
    EXPECT_EQ(inch._getDivStr(), QStringLiteral("12.01")); // 305 mm
    EXPECT_EQ(inch._getOrgStr(), QStringLiteral("5.91"));  // 150 mm
}

// The distances on the indicator strips of a small picture (about 11 dots per inch, as a short
// editor tab fits the 060101 table): each text stays clear of the markers' triangles and whole
// within the strip, however close the markers stand.
TEST(AreaIndicatorTextTest, TextsStayClearOfTheMarkersAndInsideTheStrip)
{
    const auto area = flatTable("060101", 605, 505);
    struct Case {
        const char *name;
        double areaX, areaScan, orgX;
        double areaY, areaFeed, orgY;
    };
    for (const Case &c : {Case{"gap and origin near the right-bottom", 100, 300, 0, 0, 200, 170},
                          Case{"origin just inside the far edges", 20, 580, 560, 10, 490, 485},
                          Case{"area flush with the max area", 0, 605, 40, 0, 505, 30}}) {
        MemoryArea preset({{"AreaX", c.areaX}, {"AreaScan", c.areaScan}, {"OrgX", c.orgX},
                           {"AreaY", c.areaY}, {"AreaFeed", c.areaFeed}, {"OrgY", c.orgY}});
        for (const bool horizontal : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (horizontal ? ", scan strip" : ", feed strip"));
            PainterAreaIndicatorHRBmm scan(area.get());
            PainterAreaIndicatorVRBmm feed(area.get());
            AbPainterAreaIndicator &strip = horizontal ? static_cast<AbPainterAreaIndicator &>(scan)
                                                       : feed;
            strip.setTarget(&preset);
            gui::StrategicCanvas canvas;
            // At 11 dots per inch the 605 mm width takes about 262 dots and the 505 mm length
            // about 219, so both fit the strips of 270 and 240 dots with little to spare.
            canvas.setDpi(foundation::DimDouble(11, 11));
            const QSize size = horizontal ? QSize(270, 25) : QSize(25, 240);
            canvas.setSize(size);
            QImage image(size, QImage::Format_RGB32);
            image.fill(Qt::white);
            {
                // The inner block ends the painter before the image is read.
                QPainter g(&image);
                strip.paint(canvas, g);
            }
            // Along the strip: where the markers' outlines and the texts' dots fall.
            const int length = horizontal ? size.width() : size.height();
            // Dots are projected onto the strip's long axis, one flag per position. A text and a
            // marker that share a position count as crossing even if they lie at different heights
            // across the strip.
            QList<bool> marker(length, false), text(length, false);
            const QRgb clip = AbPainterAreaIndicator::colorClipLine().rgb();
            const QRgb org = AbPainterAreaIndicator::colorInd().rgb();
            for (int y = 0; y < size.height(); ++y)
                for (int x = 0; x < size.width(); ++x) {
                    const QRgb p = image.pixel(x, y);
                    const int at = horizontal ? x : y;
                    // Markers are found by exact colour and tested first, so their dots are never
                    // counted as text. Text is any clearly blue dot; pale blended edge dots fall
                    // outside both tests.
                    if (p == clip || p == org)
                        marker[at] = true;
                    else if (qBlue(p) > 128 && qRed(p) < 128 && qGreen(p) < 128)
                        text[at] = true;
                }
            // Without this, a strip that draws no text would pass all the checks below.
            ASSERT_TRUE(text.contains(true)) << "no distance drawn";
            // A text cut off by the strip's edge would leave dots in the first or last position,
            // so both must be empty.
            EXPECT_FALSE(text.first()) << "a text runs off the strip's start";
            EXPECT_FALSE(text.last()) << "a text runs off the strip's end";
            for (int at = 0; at < length; ++at)
                EXPECT_FALSE(text[at] && marker[at]) << "a text crosses a marker at " << at;
        }
    }
}

} // namespace
} // namespace kelp::layout
