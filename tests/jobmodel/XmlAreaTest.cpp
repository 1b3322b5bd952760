/*
 * Checks the print-area documents of the two printer kinds, from their values in millimetres to
 * the dots the queries return. A roll document computes its area from the printer setup and the
 * reported media, and keeps the last result. A flatbed document stores the name of a preset and
 * reads area, origin and policies from that preset at each query. The tests change media or
 * presets between queries, then save, reload, compare and damage the files. Many use 254 dpi,
 * where one millimetre is exactly ten dots.
 */
#include "AreaDocsTestSupport.h"
#include "DamagedDocTestSupport.h"

#include "jobmodel/AbXmlArea.h"

#include "settings/AbPropModel.h"

#include "foundation/values/SizeCalc.h"

#include <QtCore/QFile>

namespace kelp::jobmodel::areatest {
namespace {

using foundation::PtDouble;
using foundation::RectDouble;

class XmlAreaTest : public AreaFixture {};

// Gives empty text when the file cannot be opened, which would also satisfy a check that some text
// is absent. Callers therefore assert the save first.
QString fileText(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

TEST_F(XmlAreaTest, ClassAndFileNamesFollowTheModel)
{
    EXPECT_EQ(AbXmlArea::getFileName(), QStringLiteral("AreaParam.xml"));
    EXPECT_EQ(AbXmlArea::getClassName(i_oModels.getModelProperty(PRN_ROLL).get()),
              QStringLiteral("XmlAreaV"));
    EXPECT_EQ(AbXmlArea::getClassName(i_oModels.getModelProperty(PRN_FLAT).get()),
              QStringLiteral("XmlAreaF"));
    // Without a model the roll class is the fallback.
    EXPECT_EQ(AbXmlArea::getClassName(nullptr), QStringLiteral("XmlAreaV"));
}

// ---- roll printers ----

TEST_F(XmlAreaTest, RollAreaIsRecomputedFromSetupAndReportedMedia)
{
    struct Case {
        const char *name;
        bool bAuto;
        double dUser, dRight, dLeft;
        qint64 lScan, lFeed;
        RectDouble expected;
        // Written out as a number rather than computed with SizeCalc, so the conversion itself is
        // checked too: 3000 mm * 720 / 25.4 = 85039.37, cut to 85039.
        int iFeedDots720;
    };
    // Width is the media or user width less both margins, and x is the right margin: 1620 - 5 - 10
    // = 1605. A negative rest such as 1200 - 700 - 600 = -100 becomes 0. The feed is the reported
    // length in automatic mode and -1, for no limit, with a user width.
    const Case cases[] = {
        {"AutoWidthUsesTheReportedMedia", true, 0, 5, 10, 1620, 3000, RectDouble(5, 0, 1605, 3000),
         85039},
        {"UserWidthIsUnlimitedAlongTheFeed", false, 1000, 10, 20, 1620, 3000,
         RectDouble(10, 0, 970, -1.0), -1},
        {"MarginsWiderThanTheMediaClampToZero", false, 1200, 700, 600, 0, 0,
         RectDouble(700, 0, 0, -1.0), -1},
        {"AutoWidthNarrowerThanMarginsClampsToo", true, 0, 30, 30, 50, 10, RectDouble(30, 0, 0, 10),
         283},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto area = newRoll();
        ASSERT_TRUE(area);
        setRollSetup(c.bAuto, c.dUser, c.dRight, c.dLeft);
        reportMedia(c.lScan, c.lFeed);
        // The query has to come before getPrintArea, which returns what the last query computed.
        EXPECT_EQ(area->queryPrintArea(), c.expected);
        EXPECT_EQ(area->getPrintArea(), c.expected) << "the area last computed is kept";
        EXPECT_EQ(area->queryAreaX(720), foundation::SizeCalc::dot(c.expected.getX(), 720.0));
        EXPECT_EQ(area->queryAreaScan(720),
                  foundation::SizeCalc::dot(c.expected.getWidth(), 720.0));
        EXPECT_EQ(area->queryAreaFeed(720), c.iFeedDots720);
    }
}

TEST_F(XmlAreaTest, RollAreaFollowsMediaChangesAtTheNextQueryAndIsSavedAsLastComputed)
{
    auto area = newRoll();
    setRollSetup(true, 0, 5, 10);
    reportMedia(1620, 3000);
    // 1620 - 15 = 1605 mm gives 16050 dots. With 1000 mm media the same margins leave 985 mm, so
    // 9850.
    EXPECT_EQ(area->queryAreaScan(254), 16050);
    reportMedia(1000, 500);
    EXPECT_EQ(area->queryAreaScan(254), 9850);

    // The last query ran after the second media report, so the file must hold 985 by 500 and not
    // the first area.
    ASSERT_TRUE(area->saveProperty(docPath(QStringLiteral("AreaParam.xml"))));
    auto loaded = as<XmlAreaV>(
        settings::AccessXml::loadProperty(docPath(QStringLiteral("AreaParam.xml")), PRN_ROLL));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->getPrintArea(), RectDouble(5, 0, 985, 500));
}

TEST_F(XmlAreaTest, RollAreaWithoutSetupKeepsTheStoredArea)
{
    // No setup is given here, so there is nothing to compute from and the query must not overwrite
    // the area set by hand. Its y of 2 mm is 20 dots at 254 dpi.
    auto area = newRoll();
    area->setPrintArea(RectDouble(1, 2, 300, 400));
    EXPECT_EQ(area->queryPrintArea(), RectDouble(1, 2, 300, 400));
    EXPECT_EQ(area->queryAreaY(254), 20);
}

TEST_F(XmlAreaTest, RollDefaultsFillOnlyWhatIsMissing)
{
    auto area = newRoll();
    EXPECT_EQ(area->get_VERSION(), QStringLiteral("1.00"));
    EXPECT_EQ(area->getPrintArea(), RectDouble(0, 0, 0, -1.0));
    EXPECT_EQ(area->getOrgPosition(), PtDouble(0, 0));
    EXPECT_EQ(area->getPlacePolicyScan(), 0);
    EXPECT_EQ(area->getPlacePolicyFeed(), 0);

    // A value set before setDefaults has to survive it; 0 would mean the default had overwritten
    // the 2.
    XmlAreaV bare;
    bare.setPlacePolicyFeed(2);
    bare.setDefaults();
    EXPECT_EQ(bare.getPlacePolicyFeed(), 2);
}

TEST_F(XmlAreaTest, ScanCenteringTouchesOnlyOriginXAndScanPolicy)
{
    auto area = newRoll();
    area->setOrgPosition(PtDouble(3.0, 7.5));
    area->setPlacePolicyFeed(2);

    area->setScanCentering(true);
    EXPECT_TRUE(area->isScanCentering());
    // An x of -1 together with scan policy 1 stands for centring; y and the feed policy stay as
    // they were.
    EXPECT_EQ(area->getOrgPosition(), PtDouble(-1.0, 7.5));
    EXPECT_EQ(area->getPlacePolicyScan(), 1);
    // The marker passes through unconverted: as a length, -1 mm at 720 dpi would be about -28
    // dots.
    EXPECT_EQ(area->queryOrgX(720), -1);

    area->setScanCentering(false);
    EXPECT_FALSE(area->isScanCentering());
    // Switching off sets x to 0 and does not bring back the earlier 3.0, which was overwritten.
    EXPECT_EQ(area->getOrgPosition(), PtDouble(0.0, 7.5));
    EXPECT_EQ(area->getPlacePolicyScan(), 0);
    EXPECT_EQ(area->getPlacePolicyFeed(), 2);

    // Centring needs both parts.
    area->setPlacePolicyScan(1);
    // Here the scan policy is 1 but x is 0, so one part alone does not count.
    EXPECT_FALSE(area->isScanCentering());

    XmlAreaV empty;
    EXPECT_FALSE(empty.isScanCentering());
    empty.setScanCentering(true);
    EXPECT_EQ(empty.getOrgPosition(), PtDouble(-1.0, 0.0)) << "no origin gets one";
}

TEST_F(XmlAreaTest, DotQueriesTruncateAndKeepNone)
{
    struct Case {
        const char *name;
        double dMm;
        int iDpi;
        int iDots;
    };
    // Dots are mm * dpi / 25.4 with the fraction dropped: 0.03 mm at 720 dpi is 0.85 and gives 0,
    // 1 mm is 28.35 and gives 28. The value -1 stays -1 at any resolution, and a resolution of 0
    // gives 0 without an error.
    const Case cases[] = {
        {"OneInch", 25.4, 720, 720}, {"BelowOneDotTruncates", 0.03, 720, 0},
        {"OneMm", 1.0, 720, 28},     {"NoneAtAnyDpi", -1.0, 1440, -1},
        {"ZeroDpi", 10.0, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        XmlAreaV area;
        area.setOrgPosition(PtDouble(c.dMm, c.dMm));
        area.setPrintArea(RectDouble(0, 0, 0, c.dMm));
        EXPECT_EQ(area.queryOrgX(c.iDpi), c.iDots);
        EXPECT_EQ(area.queryOrgY(c.iDpi), c.iDots);
        EXPECT_EQ(area.queryAreaFeed(c.iDpi), c.iDots);
    }
}

TEST_F(XmlAreaTest, RollDocumentRoundTripsAndComparesWithoutTheArea)
{
    auto area = newRoll();
    area->setOrgPosition(PtDouble(2.5, 4.0));
    area->setPlacePolicyFeed(2);
    // Comes after the origin is set, so it replaces the 2.5 by -1; the reloaded origin is
    // therefore (-1, 4).
    area->setScanCentering(true);
    const QString path = docPath(QStringLiteral("AreaParam.xml"));
    ASSERT_TRUE(area->saveProperty(path));
    EXPECT_TRUE(fileText(path).contains(QStringLiteral("scanCentering")));

    auto loaded = as<XmlAreaV>(settings::AccessXml::loadProperty(path, PRN_ROLL));
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(loaded->equals(area.get()));
    EXPECT_TRUE(loaded->isScanCentering());
    EXPECT_EQ(loaded->getOrgPosition(), PtDouble(-1.0, 4.0));
    EXPECT_EQ(loaded->getPrinterNo(), PRN_ROLL);

    // Differing areas leave two roll documents equal, while an absent feed policy against a 2
    // makes them unequal.
    loaded->setPrintArea(RectDouble(9, 9, 9, 9));
    EXPECT_TRUE(loaded->equals(area.get())) << "the area is the printer's";
    loaded->setPlacePolicyFeed(std::nullopt);
    EXPECT_FALSE(loaded->equals(area.get()));

    auto plain = newRoll();
    ASSERT_TRUE(plain->saveProperty(path));
    EXPECT_FALSE(fileText(path).contains(QStringLiteral("scanCentering")))
        << "centring off is not written";
}

TEST_F(XmlAreaTest, RollCloneAndCopyAreIndependentValues)
{
    auto area = newRoll();
    area->setOrgPosition(PtDouble(1, 2));
    auto cloned = as<XmlAreaV>(area->clone());
    ASSERT_TRUE(cloned);
    // Changing the clone must not reach the source, whose origin stays (1, 2); the clone keeps the
    // printer number too.
    cloned->setOrgPosition(PtDouble(5, 6));
    EXPECT_EQ(area->getOrgPosition(), PtDouble(1, 2));
    EXPECT_EQ(cloned->getPrinterNo(), PRN_ROLL);

    XmlAreaV target;
    area->copy(&target);
    EXPECT_EQ(target.getOrgPosition(), PtDouble(1, 2));
    EXPECT_TRUE(target.equals(area.get()));
}

// ---- flatbed printers ----

TEST_F(XmlAreaTest, FlatDocumentReadsItsPresetAtEachQuery)
{
    auto preset = i_pAreas->add(QStringLiteral("Standard"));
    // The arguments are x, y, width and height of the area, the origin's x and y, then the scan
    // and feed policies, as the checks below show.
    preset->put(10, 20, 600, 400, 5, -1.0, 1, 2);
    auto area = newFlat();
    ASSERT_TRUE(area);
    EXPECT_EQ(area->getPrintAreaName(), QStringLiteral("Standard")) << "the registry's default";
    EXPECT_EQ(area->queryPrintArea(), RectDouble(10, 20, 600, 400));
    EXPECT_EQ(area->getOrgPosition(), PtDouble(5, -1.0));
    EXPECT_EQ(area->queryPlacePolicyScan(), 1);
    EXPECT_EQ(area->queryPlacePolicyFeed(), 2);
    EXPECT_EQ(area->queryAreaX(254), 100);
    EXPECT_EQ(area->queryAreaFeed(254), 4000);
    EXPECT_EQ(area->queryOrgY(720), -1);

    // The same preset object is changed while the document stays as it is, so the new numbers show
    // that no values were cached.
    preset->put(0, 0, 300, -1.0, 0, 0, 0, 0);
    EXPECT_EQ(area->queryAreaScan(254), 3000) << "a changed preset shows at the next query";
    EXPECT_EQ(area->queryAreaFeed(254), -1);
    EXPECT_EQ(area->queryPlacePolicyScan(), 0);

    // The preset owns the values.
    area->setPrintArea(RectDouble(1, 1, 1, 1));
    // The setters can be called on a flatbed document, but the getters and queries go on answering
    // from the preset.
    area->setPlacePolicyScan(2);
    area->setOrgPosition(PtDouble(9, 9));
    EXPECT_EQ(area->queryPrintArea(), RectDouble(0, 0, 300, -1.0));
    EXPECT_EQ(area->getPlacePolicyScan(), 0);
}

TEST_F(XmlAreaTest, FlatFileKeepsOnlyTheNameThatMatters)
{
    auto preset = i_pAreas->add(QStringLiteral("Wide"));
    preset->put(1, 2, 700, 500, 0, 0, 0, 0);
    auto area = newFlat();
    area->setPrintAreaName(QStringLiteral("Wide"));
    const QString path = docPath(QStringLiteral("AreaParam.xml"));
    ASSERT_TRUE(area->saveProperty(path));
    const QString text = fileText(path);
    EXPECT_TRUE(text.contains(QStringLiteral("printAreaName")));
    EXPECT_TRUE(text.contains(QStringLiteral("\"printArea\""))) << "written as read at save time";

    // Changed after the save, so the file's area (1, 2, 700, 500) and the preset's now differ and
    // the load reveals which one is used.
    preset->put(3, 4, 800, 600, 0, 0, 0, 0);
    auto loaded = as<XmlAreaF>(settings::AccessXml::loadProperty(path, PRN_FLAT));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->getPrintAreaName(), QStringLiteral("Wide"));
    EXPECT_EQ(loaded->queryPrintArea(), RectDouble(3, 4, 800, 600))
        << "the stored area is ignored on reading";
    EXPECT_TRUE(loaded->equals(area.get()));
}

TEST_F(XmlAreaTest, FlatComparisonCopyAndPresetExistence)
{
    auto a = newFlat();
    auto b = newFlat();
    // Names are compared without regard to case, so ABC and abc are equal. An absent name differs
    // from a present one, checked from both sides.
    a->setPrintAreaName(QStringLiteral("ABC"));
    b->setPrintAreaName(QStringLiteral("abc"));
    EXPECT_TRUE(a->equals(b.get()));
    b->setPrintAreaName(QString());
    EXPECT_FALSE(a->equals(b.get()));
    EXPECT_FALSE(b->equals(a.get()));
    a->setPrintAreaName(QString());
    EXPECT_TRUE(a->equals(b.get())) << "two absent names are equal";

    i_pAreas->add(QStringLiteral("Kept"))->put(7, 0, 100, 100, 0, 0, 0, 0);
    a->setPrintAreaName(QStringLiteral("Kept"));
    XmlAreaF target;
    // The printer is what leads to the presets, so the target needs one before its query can give
    // 7 mm as 70 dots.
    target.setPrinter(PRN_FLAT);
    a->copy(&target);
    EXPECT_EQ(target.getPrintAreaName(), QStringLiteral("Kept"));
    EXPECT_EQ(target.queryAreaX(254), 70) << "the copy reads the same preset";

    EXPECT_TRUE(a->isExistPrintAreaFile());
    a->setPrintAreaName(QStringLiteral("Missing"));
    EXPECT_FALSE(a->isExistPrintAreaFile());
    // Asking for a preset is recorded in this list, so the existence check must find its answer
    // without asking.
    EXPECT_FALSE(i_pAreas->sAsked_l.contains(QStringLiteral("Missing")))
        << "the check does not make the preset";
}

TEST_F(XmlAreaTest, FlatNameThatIsNoPlainComponentReadsTheDefaultPreset)
{
    i_pAreas->add(QStringLiteral("Standard"))->put(0, 0, 250, 100, 0, 0, 0, 0);
    // The widths differ so that a name cut down to its last component shows up: Wide would give
    // 9000 dots where Standard gives 2500.
    i_pAreas->add(QStringLiteral("Wide"))->put(0, 0, 900, 100, 0, 0, 0, 0);
    // Covers both separators, the parent folder, a control character and the empty name. The
    // literal with the control character is split because the letters d and e would otherwise be
    // read as further hex digits of the escape.
    const QString names[] = {QStringLiteral("../Wide"),
                             QStringLiteral("a/Wide"),
                             QStringLiteral("a\\Wide"),
                             QStringLiteral(".."),
                             QStringLiteral("Wi\x01"
                                            "de"),
                             QStringLiteral("")};
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        // Cleared for each name, so the list compared below holds the requests of this case alone:
        // a single one, for the default preset.
        i_pAreas->sAsked_l.clear();
        auto area = newFlat();
        area->setPrintAreaName(name);
        EXPECT_EQ(area->queryAreaScan(254), 2500);
        EXPECT_FALSE(area->isExistPrintAreaFile());
        EXPECT_EQ(i_pAreas->sAsked_l, QStringList{QStringLiteral("Standard")});
        EXPECT_EQ(area->getPrintAreaName(), name) << "the stored name is kept";
    }
}

TEST_F(XmlAreaTest, FlatDocumentWithoutNameAnswersNothing)
{
    // Built directly, without defaults, so it has a printer but no preset name. Getters then
    // return no value, while the queries give 0 for sizes and policy and -1 for the origin, and no
    // preset is asked for.
    XmlAreaF area;
    area.setPrinter(PRN_FLAT);
    EXPECT_FALSE(area.getPrintArea().has_value());
    EXPECT_FALSE(area.getOrgPosition().has_value());
    EXPECT_FALSE(area.getPlacePolicyScan().has_value());
    EXPECT_EQ(area.queryAreaScan(720), 0);
    EXPECT_EQ(area.queryAreaFeed(720), 0);
    EXPECT_EQ(area.queryOrgX(720), -1);
    EXPECT_EQ(area.queryPlacePolicyFeed(), 0);
    EXPECT_TRUE(i_pAreas->sAsked_l.isEmpty());

    XmlAreaF unbound; // no printer: no preset registry
    unbound.setPrintAreaName(QStringLiteral("Standard"));
    EXPECT_FALSE(unbound.getPrintArea().has_value());
    EXPECT_FALSE(unbound.isExistPrintAreaFile());
}

// What no sound print-area document holds is refused at load: the sound backup takes the
// file's place, or the value takes its default, with a message.
TEST_F(XmlAreaTest, DamagedValuesAreRefusedAtLoad)
{
    using RollCase = damagetest::DamageCase<XmlAreaV>;
    // Accepts the default origin as a whole, so a half-kept origin such as (2.5, 0) would not pass
    // although one coordinate is damaged.
    const auto startOrigin = [](const XmlAreaV &a) { return a.getOrgPosition() == PtDouble(0, 0); };
    // Each case names a property, the text to look for, its damaged replacement and the check on
    // the result. The texts looked for are those of the document built below, 2.5 and 4.0 for the
    // origin and 2 for the feed policy, so both places must change together. The -1.0 is the
    // default area's feed length.
    const std::vector<RollCase> roll{
        {"OriginNaN", "orgPosition", QStringLiteral("<double>2.5</double>"),
         QStringLiteral("<double>NaN</double>"), startOrigin},
        {"OriginInfinite", "orgPosition", QStringLiteral("<double>4.0</double>"),
         QStringLiteral("<double>Infinity</double>"), startOrigin},
        {"OriginPastAKilometre", "orgPosition", QStringLiteral("<double>4.0</double>"),
         QStringLiteral("<double>1.0E7</double>"), startOrigin},
        {"AreaNaN", "printArea", QStringLiteral("<double>-1.0</double>"),
         QStringLiteral("<double>NaN</double>"),
         [](const XmlAreaV &a) { return a.getPrintArea() == RectDouble(0, 0, 0, -1.0); }},
        {"PolicyUnknown", "placePolicyFeed", QStringLiteral("<int>2</int>"),
         QStringLiteral("<int>7</int>"), [](const XmlAreaV &a) { return a.getPlacePolicyFeed() == 0; }},
        {"PolicyInExponentForm", "placePolicyFeed", QStringLiteral("<int>2</int>"),
         QStringLiteral("<int>1e9</int>"),
         [](const XmlAreaV &a) { return a.getPlacePolicyFeed() == 0; }},
    };
    const QString path = docPath(QStringLiteral("AreaParam.xml"));
    damagetest::expectRefusedAtLoad<XmlAreaV>(
        path,
        [] {
            auto area = newRoll();
            area->setOrgPosition(PtDouble(2.5, 4.0));
            area->setPlacePolicyFeed(2);
            return area;
        },
        [](const QString &file) {
            return as<XmlAreaV>(settings::AccessXml::loadProperty(file, PRN_ROLL));
        },
        i_oPresenter, roll);

    using FlatCase = damagetest::DamageCase<XmlAreaF>;
    // A name of 256 characters is refused, and the default name Standard is expected in its place.
    const std::vector<FlatCase> flat{
        {"PresetNameTooLong", "printAreaName", QStringLiteral("<string>Fine</string>"),
         QStringLiteral("<string>%1</string>").arg(QString(256, QLatin1Char('n'))),
         [](const XmlAreaF &a) { return a.getPrintAreaName() == QLatin1String("Standard"); }},
    };
    damagetest::expectRefusedAtLoad<XmlAreaF>(
        path,
        [] {
            auto area = newFlat();
            area->setPrintAreaName(QStringLiteral("Fine"));
            return area;
        },
        [](const QString &file) {
            return as<XmlAreaF>(settings::AccessXml::loadProperty(file, PRN_FLAT));
        },
        i_oPresenter, flat);
}

} // namespace
} // namespace kelp::jobmodel::areatest
