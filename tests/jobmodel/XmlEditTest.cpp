/*
 * Checks an XmlEdit document on its own: the defaults of a new one, saving and loading, lengths in
 * dots, preset and profile lookups, upgrades from older stored versions, and the refusal of
 * damaged values. Getters show what is stored, with absent values as empty optionals or null
 * strings, while query methods fill in a default. The damage tests save a document, alter its
 * text, load it, then save and load once more, so a refused value is followed through a second
 * round trip. The fixture supplies a profile registry, a preset store and a message presenter,
 * whose messages are cleared before a load whose own messages are counted.
 */
#include "EditParamTestSupport.h"

#include "jobmodel/XmlPrint.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace kelp::jobmodel {
namespace {

using editparamtest::EditParamFixture;
using editparamtest::tileRows;
using foundation::DimDouble;
using foundation::RectDouble;
using kelp::test::str;

class XmlEditTest : public EditParamFixture {
protected:
    // Every stored property away from its default, including absent array entries.
    static std::unique_ptr<XmlEdit> fullDocument()
    {
        auto e = newEdit();
        e->setRotate(90);
        e->setMirror(true);
        e->setScaling(true);
        e->setScaleFixedRatio(false);
        e->setScale(DimDouble(320.5, 240.25));
        e->setScaleRatio(DimDouble(200.0, 50.0));
        e->setReverse(true);
        e->setTrimTop(1.5);
        e->setTrimLeft(2.5);
        e->setTrimBottom(3.5);
        e->setTrimRight(4.5);
        e->setEdgeTop(0.1);
        e->setEdgeLeft(0.2);
        e->setEdgeBottom(0.3);
        e->setEdgeRight(0.4);
        e->setPrintCutline(true);
        e->setDuplicateCount(4);
        e->setDuplicateScanCount(2);
        e->setDuplicateNest(true);
        e->setDuplicateIntervalWay(1);
        e->setDuplicatePitchFeed(12.0);
        e->setPageNest(true);
        e->setPanelType(XmlEdit::IDX_PANEL_SEAL);
        e->setSealMarginFeed(7.0);
        e->setTiling(true);
        e->setTileScanDivision(3);
        e->setTileFeedDivision(2);
        // Past the two widths set here the entries stay absent, so one list carries both values
        // and gaps through the round trip.
        QList<std::optional<double>> widths(XmlEdit::MAX_TILE_DIV);
        widths[0] = 100.0;
        widths[1] = 100.25;
        e->setTileScanPositions(widths);
        // Tiles are one-based here: (3, 2) is the last tile of the 3 x 2 division.
        e->setTilePrintTile(QList<QPoint>{QPoint(1, 1), QPoint(3, 2)});
        e->setTileWorkSize(RectDouble(10, 20, 300, 200));
        e->setTileOverlapLeft(true);
        e->setTileCornerScanIn(2.0);
        // A null column stays null through save and load, as Java keeps it.
        EditInts2 rotates = tileRows({{0, 180}, {}, {90, std::nullopt}, {0, 0}});
        (*rotates)[1].reset();
        // Column 1 is first an empty list and then made absent, which is a different thing. Column
        // 2 is present but has an absent entry of its own.
        e->setTileRotates(rotates);
        e->setColorAdjustFile(QStringLiteral("Warm"));
        e->setSpecialColorAdjustFile(QStringLiteral("Späcial"));
        e->setColorMaching(false);
        e->setIllustMatching(1);
        e->setRgbProfile(17, QStringLiteral("sRGB"));
        // A name without a code, unlike the RGB pair above: an absent code has to survive the
        // round trip too.
        e->setCmykProfile(std::nullopt, QStringLiteral("Japan Color"));
        e->setImageSaveColor(XmlEdit::SAVE_CYAN | XmlEdit::SAVE_BLACK);
        e->setAutoWhiteComposition(2);
        // The absent entry in the middle must keep its place, and the empty list set next must not
        // come back as an absent one.
        e->setSpecialInkEmphasisMaxDensity(QList<std::optional<int>>{80, std::nullopt, 100});
        e->setSpecialColorCompositionDensity(QList<std::optional<int>>{});
        e->setClearCompositionArea(2);
        return e;
    }
};

TEST_F(XmlEditTest, NewDocumentHoldsTheDefaultsAndLeavesTheEditorValuesAbsent)
{
    // newEdit gives a document filled with defaults, unlike the plain constructor used at the end
    // of this test.
    const std::unique_ptr<XmlEdit> e = newEdit();
    EXPECT_EQ(str(e->get_VERSION()), "1.14");
    EXPECT_EQ(e->getScaleRatio(), DimDouble(100.0, 100.0));
    EXPECT_EQ(e->getScaleFixedRatio(), true);
    EXPECT_EQ(e->getDuplicateCount(), 1);
    EXPECT_EQ(e->getPanelOffsetMother(), 2);
    EXPECT_EQ(e->getIllustMatching(), 2);
    EXPECT_EQ(e->getImageIntent(), 1);
    EXPECT_EQ(e->getSpecialInkEmphasisRgbPoint(), 255);
    EXPECT_EQ(e->getClearCompositionArea(), 1);
    EXPECT_EQ(e->getTileWorkSize(), RectDouble());
    // The list exists at its full length while its entries are absent, so an index can be read
    // without asking for the size first.
    ASSERT_TRUE(e->getTileScanPositions().has_value());
    EXPECT_EQ(e->getTileScanPositions()->size(), XmlEdit::MAX_TILE_DIV);
    EXPECT_FALSE(e->getTileScanPositions()->at(0).has_value());
    // An empty preset name is a value ("none"), not an absent one.
    EXPECT_FALSE(e->getColorAdjustFile().isNull());
    EXPECT_TRUE(e->getColorAdjustFile().isEmpty());

    // These properties get no default: an empty optional or a null string says that nothing has
    // been set.
    EXPECT_FALSE(e->getTilePrintTile().has_value());
    EXPECT_FALSE(e->getTileRotates().has_value());
    EXPECT_FALSE(e->getRgbProfileCode().has_value());
    EXPECT_FALSE(e->getCmykProfileCode().has_value());
    EXPECT_TRUE(e->getRgbProfileName().isNull());
    EXPECT_TRUE(e->getCmykProfileName().isNull());
    EXPECT_FALSE(e->getSpecialInkEmphasisMaxDensity().has_value());
    EXPECT_FALSE(e->getSpecialColorCompositionDensity().has_value());

    // A fresh object has nothing at all but its class version.
    const XmlEdit bare;
    EXPECT_FALSE(bare.getRotate().has_value());
    EXPECT_FALSE(bare.getScale().has_value());
}

TEST_F(XmlEditTest, SaveAndLoadRestoreEveryProperty)
{
    // The full document pairs code 17 with this name. The registry holds the same pair, so a
    // lookup by code or by name agrees with what is stored.
    i_oProfiles.oRgb_m.insert(17, QStringLiteral("sRGB"));
    const QString file = jobPath(XmlEdit::getFileName());
    // Both passes use one path, so the second save also replaces an existing file.
    for (bool full : {false, true}) {
        SCOPED_TRACE(full ? "every property set" : "new document");
        const std::unique_ptr<XmlEdit> e = full ? fullDocument() : newEdit();
        ASSERT_TRUE(e->saveProperty(file));
        const std::unique_ptr<XmlEdit> loaded = load(file);
        ASSERT_NE(loaded, nullptr);
        EXPECT_TRUE(loaded->equals(e.get()));
        // equals leaves the profile codes out, so they are checked on their own.
        EXPECT_EQ(loaded->getRgbProfileCode(), e->getRgbProfileCode());
        EXPECT_EQ(loaded->getCmykProfileCode(), e->getCmykProfileCode());
        EXPECT_EQ(loaded->getTileRotates(), e->getTileRotates());
        EXPECT_EQ(loaded->getTileScanPositions(), e->getTileScanPositions());
        EXPECT_EQ(loaded->getTilePrintTile(), e->getTilePrintTile());
        EXPECT_EQ(loaded->getSpecialInkEmphasisMaxDensity(),
                  e->getSpecialInkEmphasisMaxDensity());
        EXPECT_EQ(str(loaded->get_VERSION()), "1.14");
    }
    // Neither load may have reported anything, although the full document has absent entries in
    // several lists.
    EXPECT_TRUE(i_oPresenter.messages().isEmpty());
}

TEST_F(XmlEditTest, LengthQueriesTruncateDotsInDoublePrecision)
{
    const std::unique_ptr<XmlEdit> e = newEdit();
    // Top and left trims are answered as what remains of the 100 mm image: 100 - 10 = 90 mm and
    // 100 - 0 = 100 mm, which is 2834.6 dots. The right trim and the top edge are answered as
    // plain lengths: 1 mm is 28.3 dots and 12.7 mm is 360.
    e->setScale(DimDouble(100.0, 100.0));
    e->setTrimTop(10.0);
    e->setTrimLeft(0.0);
    e->setEdgeTop(12.7);
    e->setTrimRight(1.0);
    EXPECT_EQ(e->queryTrimTop(720), 2551); // 90 mm = 2551.18 dots
    EXPECT_EQ(e->queryTrimLeft(720), 2834);
    EXPECT_EQ(e->queryEdgeTop(720), 360);
    EXPECT_EQ(e->queryTrimRight(720), 28);
    EXPECT_EQ(e->queryScaleScan(0), 0);
    // A double that is NaN or outside the range of int has no defined conversion to int, so these
    // get fixed answers: 0 for NaN and the largest int for 1e300. Negative lengths are cut toward
    // zero, -28.35 to -28.
    EXPECT_EQ(XmlEdit::toDots(std::nan(""), 720), 0);
    EXPECT_EQ(XmlEdit::toDots(1e300, 720), std::numeric_limits<int>::max());
    EXPECT_EQ(XmlEdit::toDots(-1.0, 720), -28);
    EXPECT_TRUE(e->queryTriming());
    EXPECT_TRUE(e->queryEdgeExtending());
    // 100 mm less 10 mm of trim leaves 90 mm; the extended length adds the 12.7 mm top edge to
    // that.
    EXPECT_DOUBLE_EQ(e->calcTrimedFeedMm(), 90.0);
    EXPECT_DOUBLE_EQ(e->calcExtendedFeedMm(), 102.7);
}

// A length that is a whole number of dots prints as that number, though mm x dpi / 25.4 comes out
// a rounding error short of it (a Letter page's 612 points are 215.89999999999998 mm); a real
// part of a dot is still cut.
TEST_F(XmlEditTest, LengthsOfWholeDotsStayWhole)
{
    struct Case {
        const char *name;
        double mm;
        int dpi;
        int dots;
    };
    // The tolerance has to lie between two kinds of case: a length one representable step under
    // 254 mm counts as 14400 dots, while 4799.999 dots, a thousandth short, is still cut to 4799.
    // The 612 points are 8.5 inches, so 8.5 x 720 = 6120 dots.
    const Case cases[] = {
        {"LetterWidthFromItsPoints", 612 / 72.0 * 25.4, 720, 6120},
        {"LetterLengthFromItsPoints", 792 / 72.0 * 25.4, 360, 3960},
        {"AHairUnder254Mm", std::nextafter(254.0, 0.0), 1440, 14400},
        {"NegativeWhole", -(612 / 72.0 * 25.4), 1440, -12240},
        {"HalfADotIsCut", 5099.5 * 25.4 / 600, 600, 5099},
        {"AThousandthOfADotShortIsCut", 4799.999 * 25.4 / 720, 720, 4799},
    };
    const std::unique_ptr<XmlEdit> e = newEdit();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(XmlEdit::toDots(c.mm, c.dpi), c.dots);
        if (c.mm <= 0)
            continue;
        e->setScale(DimDouble(c.mm, c.mm));
        EXPECT_EQ(e->queryScaleScan(c.dpi), c.dots);
        EXPECT_EQ(e->queryScaleFeed(c.dpi), c.dots);
    }
}

TEST_F(XmlEditTest, QueriesOfAnIncompleteDocumentAnswerTheDefaults)
{
    // Nothing is set here, so the getters would report absent values. The queries have to answer
    // something usable all the same: one copy, 100 percent, no trim, and a null name or an empty
    // list where there is nothing to give.
    const XmlEdit bare;
    EXPECT_EQ(bare.queryDuplicate(), 1);
    EXPECT_EQ(bare.queryScaleScanRatio(), 100.0);
    EXPECT_EQ(bare.queryTrimTop(720), 0);
    EXPECT_EQ(bare.queryIllustIntent(), 1);
    EXPECT_TRUE(bare.queryRgbProfile().isNull());
    EXPECT_TRUE(bare.querySpecialColorCompositionDensity().isEmpty());
}

TEST_F(XmlEditTest, DerivedQueriesFollowTheMatchingSwitches)
{
    const std::unique_ptr<XmlEdit> e = newEdit();
    // Grey matching makes the query answer 5 whatever intent is stored. The stored 3 is not lost,
    // as it comes back with ICM matching.
    e->setIllustIntent(3);
    e->setIllustMatching(XmlEdit::IDX_MCH_GRAY);
    EXPECT_EQ(e->queryIllustIntent(), 5);
    e->setIllustMatching(XmlEdit::IDX_MCH_ICM);
    EXPECT_EQ(e->queryIllustIntent(), 3);

    e->setRgbProfile(3, QStringLiteral("AdobeRGB"));
    EXPECT_EQ(str(e->queryRgbProfile()), "AdobeRGB");
    // Switching RGB matching off makes the query answer null although a profile name was set.
    e->setRgbMatching(false);
    EXPECT_TRUE(e->queryRgbProfile().isNull());

    // An absent density becomes 0 and keeps its position, so the indexes still match the stored
    // list.
    e->setSpecialInkEmphasisMaxDensity(QList<std::optional<int>>{80, std::nullopt});
    EXPECT_EQ(e->querySpecialInkEmphasisMaxDensity(), (QList<int>{80, 0}));
}

TEST_F(XmlEditTest, PresetLookupsSkipEmptyNamesAndSpecialSetZero)
{
    const std::unique_ptr<XmlEdit> e = newEdit();
    XmlPrint print;
    print.setDeviceProfile(5, QStringLiteral("DevA"));
    print.setSpecialColorset(0);

    // A new document's preset names are empty, which means none chosen: there is no path, and
    // nothing counts as missing. The store must not even be asked, which its empty list of
    // requests shows.
    EXPECT_TRUE(e->queryColorAdjustFilePath(QStringLiteral("DevA")).isNull());
    EXPECT_TRUE(e->querySpecialColorAdjustFilePath(&print).isNull());
    EXPECT_TRUE(e->isExistColorAdjustFile(&print));
    EXPECT_TRUE(e->isExistSeparationAdjustFile(&print));
    EXPECT_TRUE(e->isExistColorReplaceFile(&print));
    EXPECT_TRUE(e->isExistSpecialColorAdjustFile(&print));
    EXPECT_TRUE(i_oPresets.oAsked_l.isEmpty());

    e->setSpecialColorAdjustFile(QStringLiteral("Unknown"));
    EXPECT_TRUE(e->isExistSpecialColorAdjustFile(&print)); // no special colour set
    EXPECT_TRUE(e->querySpecialColorAdjustFilePath(nullptr).isNull());
    // With a real special colour set the unknown name is looked up and found missing; under set 0
    // the same name passed.
    print.setSpecialColorset(12);
    EXPECT_FALSE(e->isExistSpecialColorAdjustFile(&print));

    e->setColorAdjustFile(QStringLiteral("Warm"));
    e->setColorReplaceFile(QStringLiteral("Swap"));
    // The colour adjust key joins the device profile's name and the preset's. The replace key also
    // carries the special colour set, DevA_12 for set 12.
    i_oPresets.oKnown_l << QStringLiteral("cl:DevA:Warm") << QStringLiteral("replace:DevA_12:Swap");
    EXPECT_TRUE(e->isExistColorAdjustFile(&print));
    EXPECT_TRUE(e->isExistColorReplaceFile(&print));
    // A chosen preset cannot be looked up without print settings, so null gives false, where an
    // empty name gave true.
    EXPECT_FALSE(e->isExistColorAdjustFile(nullptr));
    EXPECT_EQ(str(e->queryColorAdjustFilePath(QStringLiteral("DevA"))), "/presets/cl:DevA:Warm");
    EXPECT_EQ(str(e->queryColorReplaceFilePath(QStringLiteral("DevA"), 12)),
              "/presets/replace:DevA_12:Swap");
}

// ---- upgrade and profile codes

class XmlEditUpgradeTest : public XmlEditTest {
protected:
    // A document as the loader hands it over: stored values and the stored version.
    static std::unique_ptr<XmlEdit> stored(const char *version)
    {
        // The plain constructor leaves the other properties absent, so a test can see which values
        // the upgrade fills in. Codes 7 and 8 come without names, which the upgrade has to find in
        // the registry.
        auto e = std::make_unique<XmlEdit>();
        e->set_VERSION(QString::fromLatin1(version));
        e->setRgbProfileCode(7);
        e->setCmykProfileCode(8);
        return e;
    }
    static void upgrade(XmlEdit &e)
    {
        // The start is the version the document itself carries. After an upgrade that stopped
        // early that is still the old one, so a second call begins at the same place.
        e.versionChange(e.get_VERSION(), QString::fromLatin1(XmlEdit::MY_VERSION));
    }
};

TEST_F(XmlEditUpgradeTest, FromOneOhOneRunsEveryStep)
{
    i_oProfiles.oRgb_m.insert(7, QStringLiteral("sRGB"));
    i_oProfiles.oCmyk_m.insert(8, QStringLiteral("Japan Color"));
    const std::unique_ptr<XmlEdit> e = stored("1.01");
    // A stored 0 is replaced by 1, and the feed count, which is not set here, becomes 1 as well.
    // The top overlap set below must survive, while the unset left one becomes false.
    e->setPanelScanCounts(0);
    e->setPageNest(true);
    e->setTileOverlapTop(true);
    upgrade(*e);
    EXPECT_EQ(e->getPanelScanCounts(), 1);
    EXPECT_EQ(e->getPanelFeedCounts(), 1);
    EXPECT_EQ(e->getTileOverlapTop(), true);
    EXPECT_EQ(e->getTileOverlapLeft(), false);
    EXPECT_EQ(str(e->getRgbProfileName()), "sRGB");
    EXPECT_EQ(str(e->getCmykProfileName()), "Japan Color");
    EXPECT_EQ(e->getPageNest(), false);
    EXPECT_EQ(e->getDuplicateCount(), 1);
    // The version moves on, and the one the document came with stays readable as the previous
    // version.
    EXPECT_EQ(str(e->get_VERSION()), "1.14");
    EXPECT_EQ(str(e->getPreVersion()), "1.01");
}

TEST_F(XmlEditUpgradeTest, PageNestingIsSwitchedOffOnlyBeforeOneTen)
{
    struct Case { const char *version; bool expected; };
    // 1.10 itself already counts as new. This test registers no names for codes 7 and 8, yet 1.09
    // reaches 1.14: the profile lookup that holds back the 1.05 document in the next test does not
    // hold back this one.
    for (const Case &c : {Case{"1.09", false}, Case{"1.10", true}, Case{"1.13", true}}) {
        SCOPED_TRACE(c.version);
        const std::unique_ptr<XmlEdit> e = stored(c.version);
        e->setPageNest(true);
        upgrade(*e);
        EXPECT_EQ(e->getPageNest(), c.expected);
        EXPECT_EQ(str(e->get_VERSION()), "1.14");
    }
}

TEST_F(XmlEditUpgradeTest, UnknownProfileCodeKeepsTheStoredVersionForTheNextLoad)
{
    // CMYK code 8 resolves and RGB code 7 does not: one unknown code is enough to keep the version
    // at 1.05.
    i_oProfiles.oCmyk_m.insert(8, QStringLiteral("Japan Color"));
    const std::unique_ptr<XmlEdit> e = stored("1.05");
    e->setPageNest(true);
    upgrade(*e);
    EXPECT_EQ(str(e->get_VERSION()), "1.05");
    EXPECT_TRUE(e->getRgbProfileName().isNull());
    EXPECT_EQ(e->getPageNest(), true); // the later step has not run
    // Filled in memory only, so readers of this document never meet an absent value.
    EXPECT_EQ(e->getDuplicateCount(), 1);
    EXPECT_EQ(e->getScaleRatio(), DimDouble(100.0, 100.0));

    // Once the registry knows the code, the same stored version upgrades completely.
    i_oProfiles.oRgb_m.insert(7, QStringLiteral("sRGB"));
    // The document still carries 1.05, so this call runs the steps from there again and now gets
    // as far as page nesting.
    upgrade(*e);
    EXPECT_EQ(str(e->get_VERSION()), "1.14");
    EXPECT_EQ(e->getPageNest(), false);
}

TEST_F(XmlEditUpgradeTest, ConvertProfileCodeFollowsTheNames)
{
    // The registry knows this name under 21, while the document pairs it with 7. The name decides,
    // without regard to letter case, so the code becomes 21.
    i_oProfiles.oRgb_m.insert(21, QStringLiteral("sRGB"));
    const std::unique_ptr<XmlEdit> e = newEdit();
    e->setRgbProfile(7, QStringLiteral("SRGB"));
    // A name the registry does not know leaves its code alone.
    e->setCmykProfile(8, QStringLiteral("Nobody knows"));
    EXPECT_TRUE(e->convertProfileCode());
    EXPECT_EQ(e->getRgbProfileCode(), 21);
    EXPECT_EQ(e->getCmykProfileCode(), 8);
    // The result tells whether a code was changed; the second run finds nothing left to do, and
    // the unknown CMYK name does not count as a change.
    EXPECT_FALSE(e->convertProfileCode());

    const std::unique_ptr<XmlEdit> noCode = newEdit();
    // A name that has no code yet is given the registered one.
    noCode->setRgbProfileName(QStringLiteral("sRGB"));
    EXPECT_TRUE(noCode->convertProfileCode());
    EXPECT_EQ(noCode->getRgbProfileCode(), 21);
}

TEST_F(XmlEditTest, InitTilingAndPanelingReturnToTheDefaults)
{
    const std::unique_ptr<XmlEdit> e = fullDocument();
    // fullDocument does not set this count, so it gets a value here that the reset has to change.
    e->setPanelScanCounts(5);
    e->initTiling();
    EXPECT_EQ(e->getTiling(), false);
    EXPECT_EQ(e->getTileScanDivision(), 0);
    EXPECT_FALSE(e->getTileRotates().has_value());
    EXPECT_FALSE(e->getTilePrintTile().has_value());
    EXPECT_EQ(e->getTileWorkSize(), RectDouble());
    EXPECT_EQ(e->getTileOverlapLeft(), false);
    EXPECT_EQ(e->getPanelType(), XmlEdit::IDX_PANEL_SEAL); // paneling untouched
    // Paneling is reset second, so that the checks above could show the seal type outlasting
    // initTiling.
    e->initPaneling();
    EXPECT_EQ(e->getPanelType(), XmlEdit::IDX_PANEL_OFF);
    EXPECT_EQ(e->getPanelScanCounts(), 1);
    EXPECT_EQ(e->getSealMarginFeed(), 0.0);
    EXPECT_EQ(e->getRotate(), 90); // the rest untouched
}

// Values no sound document holds, written into a saved document: each is left out as damage and
// the property answers its default (a scale of no size is a new document's own and stays); the
// next save writes and reads back whole.
TEST_F(XmlEditTest, HostileValuesAreRefusedAndTheNextSaveHolds)
{
    const QString file = jobPath(XmlEdit::getFileName());
    // stored and hostile are the text of one element before and after the damage.
    struct Case {
        const char *name;
        const char *stored;
        const char *hostile;
        std::function<bool(const XmlEdit &)> expected;
    };
    // The negation tests for an absent optional, not for a length of 0.
    const auto noTrim = [](const XmlEdit &e) { return !e.getTrimTop(); };
    const auto oneCopy = [](const XmlEdit &e) { return e.queryDuplicate() == 1; };
    const auto oneSeal = [](const XmlEdit &e) { return e.querySealCounts() == 1; };
    // One bad side takes the whole size with it, whereas a width of 0.0 is kept as a value.
    const auto noScale = [](const XmlEdit &e) { return !e.getScale(); };
    const auto zeroWide = [](const XmlEdit &e) {
        return e.getScale() && e.getScale()->getWidth() == 0.0;
    };
    const Case cases[] = {
        {"NaN", "<double>1.25</double>", "<double>NaN</double>", noTrim},
        {"PlusInfinity", "<double>1.25</double>", "<double>Infinity</double>", noTrim},
        {"MinusInfinity", "<double>1.25</double>", "<double>-Infinity</double>", noTrim},
        {"ScaleNaN", "<double>320.5</double>", "<double>NaN</double>", noScale},
        {"ScaleZero", "<double>320.5</double>", "<double>0.0</double>", zeroWide},
        {"ScaleNegative", "<double>320.5</double>", "<double>-500.0</double>", noScale},
        {"MaxCopies", "<int>37</int>", "<int>2147483647</int>", oneCopy},
        {"NegativeCopies", "<int>37</int>", "<int>-5</int>", oneCopy},
        {"NoCopies", "<int>37</int>", "<int>0</int>", oneCopy},
        {"MaxSeals", "<int>41</int>", "<int>2147483647</int>", oneSeal},
        {"NegativeSeals", "<int>41</int>", "<int>-1</int>", oneSeal},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto e = newEdit();
        e->setTrimTop(1.25);
        e->setScale(DimDouble(320.5, 240.25));
        e->setDuplicateCount(37);
        e->setSealCounts(41);
        ASSERT_TRUE(e->saveProperty(file));
        QByteArray bytes = test::readAll(file);
        // The replacement goes by text alone and would also hit another property with the same
        // value. That is why the values set above are unusual ones, and why the text has to occur
        // exactly once.
        ASSERT_EQ(bytes.count(c.stored), 1);
        bytes.replace(c.stored, c.hostile);
        settings::textproptest::writeBytes(file, bytes);
        // With a backup beside it the load could return that instead, and the handling of the
        // damaged value itself would go unseen.
        QFile::remove(file + QStringLiteral(".bak"));

        const std::unique_ptr<XmlEdit> loaded = load(file);
        ASSERT_NE(loaded, nullptr);
        EXPECT_TRUE(c.expected(*loaded));
        ASSERT_TRUE(loaded->saveProperty(file));
        const QByteArray saved = test::readAll(file);
        EXPECT_FALSE(saved.contains("NaN") || saved.contains("Infinity"));
        // What the first load made of the damage has to be stable: saved and loaded again, it
        // gives an equal document.
        const std::unique_ptr<XmlEdit> again = load(file);
        ASSERT_NE(again, nullptr);
        EXPECT_TRUE(again->equals(loaded.get()));
    }

    // With a sound backup beside it, the damaged file gives way to the backup.
    const auto e = newEdit();
    e->setTrimTop(1.25);
    ASSERT_TRUE(e->saveProperty(file));
    const QByteArray good = test::readAll(file);
    // replace changes the object it is called on, so it works on a copy; good is needed unaltered
    // for the last comparison.
    settings::textproptest::writeBytes(
        file, QByteArray(good).replace("<double>1.25</double>", "<double>NaN</double>"));
    const std::unique_ptr<XmlEdit> restored = load(file);
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(restored->getTrimTop(), 1.25);
    // The file on disk is put back as well, byte for byte, not just the value in memory.
    EXPECT_EQ(test::readAll(file), good);
}

// The text of a saved document with the content of one property's element replaced.
QString withProperty(QString text, const char *prop, const QString &content)
{
    // The first element with this property name is taken. A null string comes back when the name
    // is not found or a closing tag is missing, so the caller can tell a failed edit from a
    // changed text.
    const QString open = QStringLiteral("<void property=\"%1\">").arg(QLatin1String(prop));
    const qsizetype from = text.indexOf(open);
    if (from < 0)
        return QString();
    const qsizetype start = from + open.size();
    qsizetype at = start;
    // A property's content can hold further void elements, so the first closing tag need not be
    // the right one. The depth starts at 1 for the opening tag already passed and reaches 0 at its
    // own closing tag: an array with two index elements goes 1, 2, 1, 2, 1, 0. The count relies on
    // each void element having a closing tag.
    for (int depth = 1; depth > 0;) {
        const qsizetype nextOpen = text.indexOf(QLatin1String("<void "), at);
        const qsizetype nextClose = text.indexOf(QLatin1String("</void>"), at);
        if (nextClose < 0)
            return QString();
        // Whichever tag comes first is counted. 6 and 7 are the lengths of the two searched texts,
        // so the next search starts behind the tag just seen.
        if (nextOpen >= 0 && nextOpen < nextClose) {
            ++depth;
            at = nextOpen + 6;
        } else {
            --depth;
            at = nextClose + 7;
        }
    }
    // at stands behind the matching closing tag, so 7 back is the end of the content, and the
    // element's own tags stay in the text.
    const qsizetype end = at - 7;
    return text.replace(start, end - start, content);
}

// The list {5, 7} becomes an element of index 0 holding 5 and one of index 1 holding 7.
QString intElements(const QList<int> &values)
{
    QString out;
    for (qsizetype i = 0; i < values.size(); ++i)
        out += QStringLiteral("<void index=\"%1\"><int>%2</int></void>").arg(i).arg(values[i]);
    return out;
}

// The length attribute comes from the list itself, so an array past its bound is still well formed
// and is refused for its size, not for its syntax.
QString intArray(const QList<int> &values)
{
    return QStringLiteral("<array class=\"java.lang.Integer\" length=\"%1\">%2</array>")
        .arg(values.size())
        .arg(intElements(values));
}

QString doubleArray(const QList<double> &values)
{
    QString out = QStringLiteral("<array class=\"java.lang.Double\" length=\"%1\">")
                      .arg(values.size());
    for (qsizetype i = 0; i < values.size(); ++i)
        out += QStringLiteral("<void index=\"%1\"><double>%2</double></void>").arg(i).arg(values[i]);
    return out + QStringLiteral("</array>");
}

// Columns of rows of rotations.
QString rotateArray(const QList<QList<int>> &columns)
{
    // The class is Java's name for an array of Integer, so this is an array of arrays: one inner
    // array per column, with the rows as its entries.
    QString out = QStringLiteral("<array class=\"[Ljava.lang.Integer;\" length=\"%1\">")
                      .arg(columns.size());
    for (qsizetype i = 0; i < columns.size(); ++i)
        out += QStringLiteral("<void index=\"%1\">%2</void>").arg(i).arg(intArray(columns[i]));
    return out + QStringLiteral("</array>");
}

QString pointList(const QList<QPoint> &points)
{
    QString out = QStringLiteral("<object class=\"java.util.ArrayList\">");
    for (qsizetype i = 0; i < points.size(); ++i) {
        // The calls that set x and y refer back to their point by idref, so each point needs an id
        // of its own within the list.
        const QString id = QStringLiteral("P%1").arg(i);
        out += QStringLiteral("<void method=\"add\"><object class=\"java.awt.Point\" id=\"%1\">").arg(id);
        const int xy[] = {points[i].x(), points[i].y()};
        const char *names[] = {"x", "y"};
        // The two strings fill %1 and %2 together, and the number then takes %3.
        for (int k = 0; k < 2; ++k)
            out += QStringLiteral("<void class=\"java.awt.Point\" method=\"getField\"><string>%1</string>"
                                  "<void method=\"set\"><object idref=\"%2\"/><int>%3</int></void></void>")
                       .arg(QLatin1String(names[k]), id)
                       .arg(xy[k]);
        out += QStringLiteral("</object></void>");
    }
    return out + QStringLiteral("</object>");
}

// Names, lists and numbers past what a sound document holds, written into a saved document:
// each is left out as damage with one message, the property answers its default, and the next
// save and load hold without a word. The bounds themselves load as stored, silently.
TEST_F(XmlEditTest, ValuesPastTheirBoundsAreRefusedAtLoad)
{
    const QString file = jobPath(XmlEdit::getFileName());
    using Check = std::function<bool(const XmlEdit &)>;
    // content replaces what the element named by prop holds in the saved text; expected looks at
    // the document loaded from it.
    struct Case {
        const char *name;
        const char *prop;
        QString content;
        Check expected;
    };
    // One character more than the 255 that load at the end of this test.
    const QString longName = QStringLiteral("<string>%1</string>").arg(QString(256, QLatin1Char('n')));
    QList<int> manyDensities(256, 50);
    QList<double> manyWidths(XmlEdit::MAX_TILE_DIV + 1, 10.0);
    QList<QList<int>> manyColumns(XmlEdit::MAX_TILE_DIV + 1, QList<int>{0});
    QList<QPoint> manyTiles;
    for (int x = 1; x <= XmlEdit::MAX_TILE_DIV; ++x) {
        for (int y = 1; y <= XmlEdit::MAX_TILE_DIV; ++y)
            manyTiles.append(QPoint(x, y));
    }
    // The list already holds each tile of the full grid. The extra one lies inside the divisions,
    // so the count alone is wrong and not a position.
    manyTiles.append(QPoint(1, 1));
    // What a refused property answers depends on its kind: the profile name is null again, the
    // preset name empty, and lists and lengths absent. Rotation and divisions are read through
    // their queries, which answer 0.
    const Check noRgbProfile = [](const XmlEdit &e) { return e.getRgbProfileName().isNull(); };
    const Check noColorAdjust = [](const XmlEdit &e) { return e.getColorAdjustFile().isEmpty(); };
    const Check noDensities = [](const XmlEdit &e) {
        return !e.getSpecialInkEmphasisMaxDensity().has_value();
    };
    const Check noWidths = [](const XmlEdit &e) { return !e.getTileScanPositions().has_value(); };
    const Check noRotates = [](const XmlEdit &e) { return !e.getTileRotates().has_value(); };
    const Check noTiles = [](const XmlEdit &e) { return !e.getTilePrintTile().has_value(); };
    const Check unrotated = [](const XmlEdit &e) { return e.queryRotate() == 0; };
    const Check noColumns = [](const XmlEdit &e) { return e.queryTileScanDivision() == 0; };
    const Check noRows = [](const XmlEdit &e) { return e.queryTileFeedDivision() == 0; };
    const Check firstOrder = [](const XmlEdit &e) {
        return !e.getTilePrintOrder().has_value();
    };
    const Check noOverlap = [](const XmlEdit &e) { return !e.getTileOverlap().has_value(); };
    const Check noInterval = [](const XmlEdit &e) {
        return !e.getTileScanInterval().has_value();
    };
    const Check noTrim = [](const XmlEdit &e) { return !e.getTrimTop().has_value(); };
    const Check noScale = [](const XmlEdit &e) { return !e.getScale().has_value(); };
    // Just the width is out of range; the sound height goes with it, since the size is refused as
    // a whole.
    const QString hugeScale = QStringLiteral(
        "<object class=\"cmn.math.DimDouble\"><void property=\"height\"><double>10.0</double>"
        "</void><void property=\"width\"><double>1.0E300</double></void></object>");
    // One bad entry costs the whole list: {100, -10} loses its sound first width too, and the
    // tiles (1, 1) and (31, 2) are both dropped. A rotation of 450 is refused and not wrapped to
    // 90. A kilometre is 1.0e6 mm, and the trim is held to it in the negative direction as well.
    const Case cases[] = {
        {"ProfileNameTooLong", "rgbProfileName", longName, noRgbProfile},
        {"PresetNameTooLong", "colorAdjustFile", longName, noColorAdjust},
        {"DensityListTooLong", "specialInkEmphasisMaxDensity", intArray(manyDensities), noDensities},
        {"MoreColumnWidthsThanDivisions", "tileScanPositions", doubleArray(manyWidths), noWidths},
        {"NegativeColumnWidth", "tileScanPositions", doubleArray({100.0, -10.0}), noWidths},
        {"MoreRotationColumnsThanDivisions", "tileRotates", rotateArray(manyColumns), noRotates},
        {"MoreRotationRowsThanDivisions", "tileRotates",
         rotateArray({QList<int>(XmlEdit::MAX_TILE_DIV + 1, 0)}), noRotates},
        {"TileRotationNotAQuarterTurn", "tileRotates", rotateArray({{0, 45}}), noRotates},
        {"MoreTilesThanTheDivisionsHold", "tilePrintTile", pointList(manyTiles), noTiles},
        {"TileOutsideTheDivisions", "tilePrintTile", pointList({QPoint(1, 1), QPoint(31, 2)}),
         noTiles},
        {"TileBeforeTheFirst", "tilePrintTile", pointList({QPoint(0, 1)}), noTiles},
        {"RotationNotAQuarterTurn", "rotate", QStringLiteral("<int>45</int>"), unrotated},
        {"RotationPastAWholeTurn", "rotate", QStringLiteral("<int>450</int>"), unrotated},
        {"ColumnsPastTheMost", "tileScanDivision", QStringLiteral("<int>31</int>"), noColumns},
        {"NegativeRows", "tileFeedDivision", QStringLiteral("<int>-1</int>"), noRows},
        {"UnknownPrintOrder", "tilePrintOrder", QStringLiteral("<int>7</int>"), firstOrder},
        {"NegativeOverlap", "tileOverlap", QStringLiteral("<double>-5.0</double>"), noOverlap},
        {"OverlapPastAKilometre", "tileOverlap", QStringLiteral("<double>1.0E7</double>"),
         noOverlap},
        {"NegativeInterval", "tileScanInterval", QStringLiteral("<double>-100.0</double>"),
         noInterval},
        {"TrimPastAKilometre", "trimTop", QStringLiteral("<double>-2.0E6</double>"), noTrim},
        {"ScalePastAKilometre", "scale", hugeScale, noScale},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto e = fullDocument();
        // fullDocument leaves these at their defaults. With values of their own, a refused
        // property that came back unchanged would be noticed.
        e->setTileOverlap(5.0);
        e->setTileScanInterval(100.0);
        e->setTilePrintOrder(XmlEdit::IDX_TILE_PRINT_LT_RB);
        e->setSpecialInkEmphasisMaxDensity(QList<std::optional<int>>{80});
        ASSERT_TRUE(e->saveProperty(file));
        const QString hostile =
            withProperty(QString::fromUtf8(test::readAll(file)), c.prop, c.content);
        // Null means that the element was not found in the saved text, and the load below would
        // then prove nothing.
        ASSERT_FALSE(hostile.isNull());
        settings::textproptest::writeBytes(file, hostile.toUtf8());
        QFile::remove(file + QStringLiteral(".bak"));
        // Messages from earlier passes are dropped, so that the single one counted below comes
        // from this load.
        i_oPresenter.forget();

        const std::unique_ptr<XmlEdit> loaded = load(file);
        ASSERT_NE(loaded, nullptr);
        EXPECT_TRUE(c.expected(*loaded));
        EXPECT_EQ(i_oPresenter.messages().size(), 1);
        // A failed EXPECT does not stop the test, so front is guarded against an empty list.
        EXPECT_TRUE(!i_oPresenter.messages().isEmpty()
                    && i_oPresenter.messages().front().contains(QStringLiteral("Damaged")));
        ASSERT_TRUE(loaded->saveProperty(file));
        // The save has written the document without the refused value, so the second load has
        // nothing left to report.
        i_oPresenter.forget();
        const std::unique_ptr<XmlEdit> again = load(file);
        ASSERT_NE(again, nullptr);
        EXPECT_TRUE(again->equals(loaded.get()));
        EXPECT_TRUE(i_oPresenter.messages().isEmpty());
    }

    // The bounds themselves are sound.
    const QString longest(255, QLatin1Char('n'));
    // Without the extra point the list holds each tile of the full grid once, and that many are
    // accepted.
    manyTiles.removeLast();
    const auto e = fullDocument();
    e->setRgbProfile(17, longest);
    e->setTileScanPositions(QList<std::optional<double>>(XmlEdit::MAX_TILE_DIV, 10.0));
    e->setTilePrintTile(manyTiles);
    // From here on the values sit on the edge of what loads: 270 is the last quarter turn,
    // MAX_TILE_DIV the most columns, 0 the smallest overlap, and -1.0e6 mm a trim of one
    // kilometre, where -2.0e6 was refused.
    e->setRotate(XmlEdit::IDX_ROTATE_270);
    e->setTileScanDivision(XmlEdit::MAX_TILE_DIV);
    e->setTileOverlap(0.0);
    e->setTrimTop(-1.0e6);
    ASSERT_TRUE(e->saveProperty(file));
    i_oPresenter.forget();
    const std::unique_ptr<XmlEdit> loaded = load(file);
    ASSERT_NE(loaded, nullptr);
    EXPECT_TRUE(loaded->equals(e.get()));
    // equals ignores the letter case of names, so the long name is compared exactly here.
    EXPECT_EQ(loaded->getRgbProfileName(), longest);
    EXPECT_EQ(loaded->getTilePrintTile(), manyTiles);
    EXPECT_TRUE(i_oPresenter.messages().isEmpty());
}

// A value that is no number is never stored by a setter either.
TEST_F(XmlEditTest, SettersKeepNumbersFinite)
{
    const auto e = newEdit();
    e->setTrimTop(2.0);
    // The refused NaN leaves the earlier 2.0 in place and does not clear it.
    e->setTrimTop(std::numeric_limits<double>::quiet_NaN());
    e->setScale(DimDouble(std::numeric_limits<double>::infinity(), 10.0));
    EXPECT_EQ(e->getTrimTop(), 2.0);
    // Two outcomes are accepted for the infinite width: no size at all, or one whose width is
    // finite.
    EXPECT_TRUE(!e->getScale() || std::isfinite(e->getScale()->getWidth()));
    // After both attempts the document can still be saved.
    EXPECT_TRUE(e->saveProperty(jobPath(XmlEdit::getFileName())));
}

} // namespace
} // namespace kelp::jobmodel
