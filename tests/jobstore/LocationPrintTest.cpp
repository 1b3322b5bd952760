// Printing placement views through the print library's stand-in: a job, a group and a tiled
// job sent to a file port and read back sheet by sheet against the views, seals and layers, the
// values the library reports landing in the RIP and tile documents, and RIP and print in one
// step.
#include "LocationPrintTestSupport.h"

#include "jobstore/LocationJobs.h"
#include "jobstore/LocationPages.h"
#include "jobstore/LocationPanel.h"
#include "jobstore/LocationTiles.h"
#include "jobstore/LocationWhites.h"

#include "jobmodel/IfAdjustPresetRegistry.h"
#include "jobmodel/PositionJob.h"
#include "jobmodel/XmlSpool.h"

#include "settings/AbPropModel.h"

#include "foundation/native/IfProgressObserver.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QScopeGuard>

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <string>
#include <string_view>
#include <vector>

namespace kelp::jobstore {
namespace {

using lptest::AbRipNativeParent;
using lptest::LocationPrintTest;
using lptest::LpPlaced;
using lptest::LpPrint;
using lptest::LpRip;
using lptest::PtDouble;
using lptest::VexRaster;
using lptest::XmlEdit;
using lptest::XmlPrint;
using lptest::XmlRip;
using lptest::LP_INKS;
using lptest::LP_JOB;
using lptest::LP_METHOD;
using lptest::LP_PRINTER;
using lptest::lpDots;
using lptest::lpExpectSheet;
using lptest::lpRaster;

TEST_F(LocationPrintTest, PagePrintsMatchTheViewsBoundsCopiesAndClip)
{
    struct Sheet {
        QRect rect;
        QList<std::pair<int, QPoint>> pages;  // page (index into the rasters), media place
    };
    struct PageCase {
        const char *name;
        Job job;
        PtDouble offsetMm;
        std::function<void(XmlPrint &)> print;
        double areaX = 0;
        double areaScan = 100;
        int policyScan = 0;
        QList<Sheet> sheets;
        bool cutLet = false;  // the layout lets the print area cut its pages
    };
    const PageCase cases[] = {
        {"OneCopyAtItsOffset", {}, {2, 3}, {}, 0, 100, 0,
         {{QRect(20, 30, 40, 24), {{0, {20, 30}}}}}, false},
        {"ThreeCopiesInTwoColumns",
         {.edit = [](XmlEdit &e) {
              e.setDuplicateCount(3);
              e.setDuplicateScanCount(2);
              e.setDuplicateMarginScan(1.0);
              e.setDuplicateMarginFeed(2.0);
          }},
         {2, 3}, {}, 0, 100, 0,
         {{QRect(20, 30, 90, 68), {{0, {20, 30}}, {0, {70, 30}}, {0, {20, 74}}}}}, false},
        {"TwoPagesStackAlongTheFeed",
         {.pages = {1, 2}, .edit = [](XmlEdit &e) { e.setPageMarginFeed(1.0); }},
         {0, 0}, {}, 0, 100, 0,
         {{QRect(0, 0, 40, 58), {{0, {0, 0}}, {1, {0, 34}}}}}, false},
        {"FormFeedPutsEachPageOnASheetOfItsOwn", {.pages = {1, 2}}, {0, 0},
         [](XmlPrint &p) { p.setSendFfEveryPage(true); }, 0, 100, 0,
         {{QRect(0, 0, 40, 24), {{0, {0, 0}}}}, {QRect(0, 524, 40, 24), {{1, {0, 524}}}}}, false},
        // The model feeds 50 mm between form-fed pages; the after margin of a page and the
        // before margin of the next lie between them as well.
        {"FormFedPagesLieTheirMarginsApart", {.pages = {1, 2}}, {0, 0},
         [](XmlPrint &p) {
             p.setSendFfEveryPage(true);
             p.setBeforeMargin(1.0);
             p.setAfterMargin(0.5);
         },
         0, 100, 0,
         {{QRect(0, 0, 40, 24), {{0, {0, 0}}}}, {QRect(0, 539, 40, 24), {{1, {0, 539}}}}}, false},
        // Nested pages fill a row across before the next row down the feed.
        {"ThreeNestedPagesLieAcrossTwoColumns",
         {.pages = {1, 2, 3},
          .edit = [](XmlEdit &e) {
              e.setPageNest(true);
              e.setPageScanCount(2);
              e.setPageMarginScan(1.0);
              e.setPageMarginFeed(2.0);
          }},
         {2, 3}, {}, 0, 100, 0,
         {{QRect(20, 30, 90, 68), {{0, {20, 30}}, {1, {70, 30}}, {2, {20, 74}}}}}, false},
        {"ClipCutsTheRightSide", {}, {2, 0}, {}, 0, 5, 0,
         {{QRect(20, 0, 30, 24), {{0, {20, 0}}}}}, true},
        {"ClipCutsTheLeftSideInsideAByte", {}, {0, 0}, {}, 3, 100, 1,
         {{QRect(30, 0, 20, 24), {{0, {10, 0}}}}}, true},
        {"ClipCutsTheTopRows", {}, {0, -1}, {}, 0, 100, 0,
         {{QRect(0, 0, 40, 14), {{0, {0, -10}}}}}, true},
        {"ClipCutsTheTopRowsAndTheLeftSideInsideAByte", {}, {0, -1}, {}, 3, 100, 1,
         {{QRect(30, 0, 20, 14), {{0, {10, -10}}}}}, true},
    };
    for (const PageCase &c : cases) {
        SCOPED_TRACE(c.name);
        ApDirControler::disposeInstance();
        const QList<VexRaster> rasters = saveJob(c.job);
        auto layout = layoutOf({{LP_JOB, c.offsetMm}}, c.print, c.areaX, c.areaScan,
                               c.policyScan);
        layout->getLayoutParam()->setClipAccepted(c.cutLet);
        auto view = layout->createLocationPages();
        ASSERT_NE(view, nullptr);
        LpPrint print(layout->getThisDir());
        ASSERT_EQ(print.appPagesPrint(*i_pEnv, *layout->getPrintParam(), *view, i_oFilePort),
                  AbRipNativeParent::NATIVE_SUCCESS);
        EXPECT_TRUE(print.i_iError_l.isEmpty());
        const auto data = printed();
        ASSERT_TRUE(data.has_value());
        EXPECT_EQ(data->dScanDpi, 254);
        ASSERT_EQ(data->sheets.size(), c.sheets.size());
        for (int s = 0; s < c.sheets.size(); ++s) {
            QList<LpPlaced> placed;
            for (const auto &[page, at] : c.sheets[s].pages)
                placed.append({rasters[page], at});
            lpExpectSheet(data->sheets[s], c.sheets[s].rect, placed);
        }
    }
}

// Every print-time value of the print document reaches the printer in the job record, in the
// record's units (margins in dots of 254 dpi, the feed after printing in millimetres); the
// defaults travel too, so a printer never falls back on a mode of its own.
TEST_F(LocationPrintTest, JobRecordCarriesEveryPrintTimeValue)
{
    struct ValueCase {
        const char *key;
        std::function<void(XmlPrint &)> set;
        const char *value;
        const char *byDefault;
    };
    const ValueCase cases[] = {
        {"pass", [](XmlPrint &p) { p.setPass(8); }, "8", "0"},
        {"direction", [](XmlPrint &p) { p.setDirection(1); }, "1", "0"},
        {"fastPrint", [](XmlPrint &p) { p.setFastPrint(true); }, "1", "0"},
        {"mediaCut", [](XmlPrint &p) { p.setMediaCut(true); }, "1", "0"},
        {"overprint", [](XmlPrint &p) { p.setOverprint(3); }, "3", "1"},
        {"scanDry", [](XmlPrint &p) { p.setScanDry(15); }, "15", "0"},
        {"adsorbFan", [](XmlPrint &p) { p.setAdsorbFan(2); }, "2", "-1"},
        {"artworkDensity", [](XmlPrint &p) { p.setArtworkDensity(1); }, "1", "0"},
        {"artworkQuality", [](XmlPrint &p) { p.setArtworkQuality(1); }, "1", "0"},
        {"heaterStandbyMode", [](XmlPrint &p) { p.setHeaterStandbyMode(0); }, "0", "-1"},
        {"heaterStandbyTime", [](XmlPrint &p) { p.setHeaterStandbyTime(30); }, "30", "0"},
        {"heaterOffMode", [](XmlPrint &p) { p.setHeaterOffMode(0); }, "0", "-1"},
        {"heaterOffTime", [](XmlPrint &p) { p.setHeaterOffTime(60); }, "60", "0"},
        {"useHeadunit", [](XmlPrint &p) { p.setUseHeadunit(2); }, "2", "-1"},
        {"sendFfEveryPage", [](XmlPrint &p) { p.setSendFfEveryPage(true); }, "1", "0"},
        {"beforeMargin", [](XmlPrint &p) { p.setBeforeMargin(2.55); }, "25", "0"},
        {"afterMargin", [](XmlPrint &p) { p.setAfterMargin(1.0); }, "10", "0"},
        {"afterFeed", [](XmlPrint &p) { p.setAfterFeed(12.5); }, "12.5", "0"},
        {"afterSpaceFeed", [](XmlPrint &p) { p.setAfterSpaceFeed(false); }, "0", "1"},
        {"testPrintMarginScan", [](XmlPrint &p) { p.setTestPrintMarginScan(3.0); }, "30", "0"},
        {"testPrintMarginFeed", [](XmlPrint &p) { p.setTestPrintMarginFeed(4.0); }, "40", "0"},
        {"specialColorCompositionQuality",
         [](XmlPrint &p) { p.setSpecialColorCompositionQuality(2); }, "2", "1"},
        {"colorUvIrradiation", [](XmlPrint &p) { p.setColorUvIrradiation(1); }, "1", "-1"},
        {"colorUvIllumination", [](XmlPrint &p) { p.setColorUvIllumination(60); }, "60", "100"},
        {"clearPrintTimes", [](XmlPrint &p) { p.setClearPrintTimes(2); }, "2", "1"},
        {"clearUvIrradiation", [](XmlPrint &p) { p.setClearUvIrradiation(1); }, "1", "-1"},
        {"clearUvTimes", [](XmlPrint &p) { p.setClearUvTimes(2); }, "2", "1"},
        {"clearUvIllumination",
         [](XmlPrint &p) { p.setClearUvIllumination(QList<std::optional<int>>{80, 40}); },
         "80,40", ""},
        {"dotSizeMode", [](XmlPrint &p) { p.setDotSizeMode(2); }, "2", "1"},
        {"dotSize", [](XmlPrint &p) { p.setDotSize(QList<std::optional<int>>{3, 5, 1}); },
         "3,5,1", ""},
        {"appSepCdInk", [](XmlPrint &p) { p.setAppSepCdInk(2); }, "2", "4"},
        {"ripSepCdInk", [](XmlPrint &p) { p.setRipSepCdInk(2); }, "2", "4"},
    };
    saveJob({});
    const auto printWith = [&](const std::function<void(XmlPrint &)> &set) {
        ApDirControler::disposeInstance();
        auto layout = layoutOf({{LP_JOB, {0, 0}}}, set);
        auto view = layout->createLocationPages();
        LpPrint print(layout->getThisDir());
        EXPECT_EQ(print.appPagesPrint(*i_pEnv, *layout->getPrintParam(), *view, i_oFilePort),
                  AbRipNativeParent::NATIVE_SUCCESS);
        return printed();
    };
    const auto defaults = printWith({});
    ASSERT_TRUE(defaults.has_value());
    EXPECT_EQ(defaults->iFormat, 2);
    EXPECT_EQ(defaults->jobValue(QStringLiteral("deviceAdjustSet")),
              jobmodel::IfAdjustPresetRegistry::getInstance().getDeviceAdjustDefaultName(
                  LP_PRINTER));
    for (const ValueCase &c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(defaults->jobValue(QString::fromLatin1(c.key)), QString::fromLatin1(c.byDefault));
        const auto data = printWith(c.set);
        ASSERT_TRUE(data.has_value());
        EXPECT_EQ(data->jobValue(QString::fromLatin1(c.key)), QString::fromLatin1(c.value));
    }
    // The record lists the values in a fixed order: the table's, with the preset after useHeadunit.
    QStringList keys;
    for (const auto &entry : defaults->job)
        keys << entry.first;
    QStringList expected;
    for (const ValueCase &c : cases) {
        expected << QString::fromLatin1(c.key);
        if (expected.last() == QLatin1String("useHeadunit"))
            expected << QStringLiteral("deviceAdjustSet");
    }
    EXPECT_EQ(keys.mid(0, expected.size()), expected);
}

// On a model whose scan and feed resolutions differ, each margin of the job record is counted in
// dots of its own direction: the before and after margins along the feed.
TEST_F(LocationPrintTest, JobRecordCountsEachMarginInDotsOfItsDirection)
{
    auto profile = i_oPrintProfiles.add(8, QStringLiteral("Wide"));
    settings::DbRecord record;
    record.put(QStringLiteral("ScanResolution"), 508);
    record.put(QStringLiteral("FeedResolution"), 254);
    profile->setRecord(record);
    saveJob({});
    auto layout = layoutOf({{LP_JOB, {0, 0}}}, [](XmlPrint &p) {
        p.setDeviceProfile(8, QStringLiteral("Wide"));
        p.setBeforeMargin(2.55);
        p.setAfterMargin(1.0);
        p.setTestPrintMarginScan(3.0);
        p.setTestPrintMarginFeed(4.0);
    });
    auto view = layout->createLocationPages();
    ASSERT_NE(view, nullptr);
    LpPrint print(layout->getThisDir());
    ASSERT_EQ(print.appPagesPrint(*i_pEnv, *layout->getPrintParam(), *view, i_oFilePort),
              AbRipNativeParent::NATIVE_SUCCESS);
    const auto data = printed();
    ASSERT_TRUE(data.has_value());
    EXPECT_EQ(data->dScanDpi, 508);
    EXPECT_EQ(data->dFeedDpi, 254);
    const std::pair<const char *, const char *> margins[] = {{"beforeMargin", "25"},
                                                             {"afterMargin", "10"},
                                                             {"testPrintMarginScan", "60"},
                                                             {"testPrintMarginFeed", "40"}};
    for (const auto &[key, value] : margins)
        EXPECT_EQ(data->jobValue(QString::fromLatin1(key)), QString::fromLatin1(value)) << key;
}

// A print document answering one query with a value its own checks never let it hold, as one of
// another writer could: the print library checks the job record itself. Margins in dots.
class SkewedPrint final : public XmlPrint {
public:
    SkewedPrint(const XmlPrint &from, std::string_view key, double value)
        : XmlPrint(from), i_sKey(key), i_dValue(value)
    {
    }
    int queryPass() const override { return _int("pass", XmlPrint::queryPass()); }
    int queryDirection() const override { return _int("direction", XmlPrint::queryDirection()); }
    int queryOverprint() const override { return _int("overprint", XmlPrint::queryOverprint()); }
    int queryScanDry() const override { return _int("scanDry", XmlPrint::queryScanDry()); }
    int queryAdsorbFan() const override { return _int("adsorbFan", XmlPrint::queryAdsorbFan()); }
    int queryArtworkDensity() const override
    {
        return _int("artworkDensity", XmlPrint::queryArtworkDensity());
    }
    int queryArtworkQuality() const override
    {
        return _int("artworkQuality", XmlPrint::queryArtworkQuality());
    }
    int queryHeaterStandbyMode() const override
    {
        return _int("heaterStandbyMode", XmlPrint::queryHeaterStandbyMode());
    }
    int queryHeaterStandbyTime() const override
    {
        return _int("heaterStandbyTime", XmlPrint::queryHeaterStandbyTime());
    }
    int queryHeaterOffMode() const override
    {
        return _int("heaterOffMode", XmlPrint::queryHeaterOffMode());
    }
    int queryHeaterOffTime() const override
    {
        return _int("heaterOffTime", XmlPrint::queryHeaterOffTime());
    }
    int queryUseHeadunit() const override
    {
        return _int("useHeadunit", XmlPrint::queryUseHeadunit());
    }
    int querySpecialColorCompositionQuality() const override
    {
        return _int("specialColorCompositionQuality",
                    XmlPrint::querySpecialColorCompositionQuality());
    }
    int queryColorUvIllumination() const override
    {
        return _int("colorUvIllumination", XmlPrint::queryColorUvIllumination());
    }
    int queryClearPrintTimes() const override
    {
        return _int("clearPrintTimes", XmlPrint::queryClearPrintTimes());
    }
    int queryClearUvTimes() const override
    {
        return _int("clearUvTimes", XmlPrint::queryClearUvTimes());
    }
    int queryDotSizeMode() const override
    {
        return _int("dotSizeMode", XmlPrint::queryDotSizeMode());
    }
    int queryBeforeMargin(int dpi) const override
    {
        return _int("beforeMargin", XmlPrint::queryBeforeMargin(dpi));
    }
    int queryAfterMargin(int dpi) const override
    {
        return _int("afterMargin", XmlPrint::queryAfterMargin(dpi));
    }
    int queryTestPrintMarginScan(int dpi) const override
    {
        return _int("testPrintMarginScan", XmlPrint::queryTestPrintMarginScan(dpi));
    }
    int queryTestPrintMarginFeed(int dpi) const override
    {
        return _int("testPrintMarginFeed", XmlPrint::queryTestPrintMarginFeed(dpi));
    }
    double queryAfterFeed() const override
    {
        return i_sKey == "afterFeed" ? i_dValue : XmlPrint::queryAfterFeed();
    }

private:
    int _int(std::string_view key, int own) const { return i_sKey == key ? int(i_dValue) : own; }

    std::string_view i_sKey;
    double i_dValue;
};

// A job record value no printer takes ends the print before anything is sent, naming the value;
// the bounds themselves print. Each code, count and time is tried at its range's edges. A pass is
// one the device profile lists; with a profile listing none, any pass up to 64. Margins are dots
// of 254 dpi: a kilometre is 10,000,000 of them.
TEST_F(LocationPrintTest, JobRecordValueNoPrinterTakesFailsThePrintNamingIt)
{
    struct RecordCase {
        std::string name;
        const char *key;
        double value;
        std::string refused;  // the error's text; empty when the value prints
        bool listedPasses = false;  // the device profile lists the passes 4, 8 and 16
    };
    std::vector<RecordCase> cases = {
        {"PassNegative", "pass", -1, "pass -1"},
        {"NoPassNamed", "pass", 0, ""},
        {"OnePass", "pass", 1, ""},
        {"MostPasses", "pass", 64, ""},
        {"PastTheMostPasses", "pass", 65, "pass 65"},
        {"PassOfTheLargestInteger", "pass", 2147483647, "pass 2147483647"},
        {"ListedPass", "pass", 8, "", true},
        {"UnlistedPass", "pass", 6, "pass 6", true},
        {"UnlistedPassInRange", "pass", 64, "pass 64", true},
        {"NoPassNamedOfAListingProfile", "pass", 0, "", true},
        {"ScanDryOfTheLargestInteger", "scanDry", 2147483647, "scanDry 2147483647"},
        {"BeforeMarginNegative", "beforeMargin", -100, "beforeMargin -100"},
        {"AfterMarginPastAKilometre", "afterMargin", 2147483647, "afterMargin 2147483647"},
        {"TestPrintMarginNegative", "testPrintMarginFeed", -1, "testPrintMarginFeed -1"},
        {"TestPrintMarginAcrossNegative", "testPrintMarginScan", -1, "testPrintMarginScan -1"},
        {"AfterFeedNegative", "afterFeed", -50, "afterFeed -50"},
        {"AfterFeedPastAKilometre", "afterFeed", 1.0e6 + 1, "afterFeed 1000001"},
        {"AfterFeedNotANumber", "afterFeed", std::nan(""), "afterFeed nan"},
        {"MarginOfAKilometre", "afterMargin", 10000000, ""},
        {"FeedOfAKilometre", "afterFeed", 1.0e6, ""},
    };
    struct Range {
        const char *key;
        int least;
        int most;
    };
    const Range ranges[] = {
        {"direction", 0, 1},
        {"overprint", 1, 9},
        {"scanDry", 0, 99},
        {"adsorbFan", -1, 4},
        {"artworkDensity", 0, 1},
        {"artworkQuality", 0, 1},
        {"heaterStandbyMode", -1, 0},
        {"heaterStandbyTime", 0, 90},
        {"heaterOffMode", -1, 0},
        {"heaterOffTime", 0, 90},
        {"useHeadunit", -1, 3},
        {"specialColorCompositionQuality", 0, 2},
        {"colorUvIllumination", -1, 100},
        {"clearPrintTimes", 1, 9},
        {"clearUvTimes", 1, 2},
        {"dotSizeMode", 1, 2},
    };
    // No head unit at all lies inside useHeadunit's range and is none.
    cases.push_back({"useHeadunit 0", "useHeadunit", 0, "useHeadunit 0"});
    for (const Range &r : ranges) {
        const auto named = [&r](int value) { return r.key + (" " + std::to_string(value)); };
        cases.push_back({named(r.least - 1), r.key, r.least - 1.0, named(r.least - 1)});
        cases.push_back({named(r.least), r.key, double(r.least), ""});
        cases.push_back({named(r.most), r.key, double(r.most), ""});
        if (r.most < 2147483647)
            cases.push_back({named(r.most + 1), r.key, r.most + 1.0, named(r.most + 1)});
    }
    auto listing = i_oPrintProfiles.add(8, QStringLiteral("Listing"));
    settings::DbRecord record;
    record.put(QStringLiteral("ScanResolution"), 254);
    record.put(QStringLiteral("FeedResolution"), 254);
    listing->setRecord(record);
    listing->setPasses({4, 8, 16});
    saveJob({});
    for (const RecordCase &c : cases) {
        SCOPED_TRACE(c.name);
        ApDirControler::disposeInstance();
        QFile::remove(outPath());
        auto layout = layoutOf({{LP_JOB, {0, 0}}});
        auto view = layout->createLocationPages();
        ASSERT_NE(view, nullptr);
        SkewedPrint skewed(*layout->getPrintParam(), c.key, c.value);
        if (c.listedPasses)
            skewed.setDeviceProfile(8, QStringLiteral("Listing"));
        LpPrint print(layout->getThisDir());
        const int result = print.appPagesPrint(*i_pEnv, skewed, *view, i_oFilePort);
        if (c.refused.empty()) {
            EXPECT_EQ(result, AbRipNativeParent::NATIVE_SUCCESS);
            EXPECT_TRUE(print.i_iError_l.isEmpty());
            EXPECT_TRUE(QFile::exists(outPath()));
            continue;
        }
        EXPECT_EQ(result, AbRipNativeParent::NATIVE_FAILED);
        EXPECT_EQ(print.i_iError_l, QList<int>({0x2cd}));
        EXPECT_EQ(print.i_sAdd_l, QStringList({QString::fromStdString(c.refused)}));
        EXPECT_FALSE(QFile::exists(outPath()));
    }
}

// The printer's device adjustment presets: one file, "Preset.properties", in a folder of the test.
class OnePresetRegistry final : public jobmodel::IfAdjustPresetRegistry {
public:
    explicit OnePresetRegistry(const QString &dir) : i_sDir(dir) {}
    QString getDeviceAdjustDefaultName(int) const override { return QStringLiteral("Preset"); }
    bool isExistDeviceAdjust(int, const QString &name) const override
    {
        return name == QLatin1String("Preset");
    }
    QString getDeviceAdjustPath(int, const QString &name) const override
    {
        return i_sDir + QLatin1Char('/') + name + QStringLiteral(".properties");
    }

private:
    QString i_sDir;
};

// A simulated printer on the port takes the job: it keeps the job record, counts the media fed
// and the scans (pass x overprint for each 10 mm of a sheet) and sets the heaters the job's
// device adjustment gives values of its own, all of which its status reports.
TEST_F(LocationPrintTest, SimulatedPrinterOnThePortTakesTheJobRecord)
{
    const QString simDir = i_oDir.path() + QStringLiteral("/Sim");
    QDir().mkpath(simDir);
    test::ScopedEnv sim("KELP_PRINTER_SIM", simDir);
    const QString simFile = simDir + QStringLiteral("/Printer_02.json");
    {
        QFile file(simFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(R"({ "PortCode": 41730000, "General": { "PrintLength": 100, "ScanCount": 7 },
                        "Heaters": [ { "Temperature": 30 }, { "Temperature": 35 } ] })");
    }
    {
        QFile preset(simDir + QStringLiteral("/Preset.properties"));
        ASSERT_TRUE(preset.open(QIODevice::WriteOnly));
        preset.write("#Device adjust setting\nHeater1[Value]=45\nHeater1[WhichUse]=2\n"
                     "Heater2[Value]=50\nHeater2[WhichUse]=1\nRemovable=false\n_VERSION=1.02\n");
    }
    const OnePresetRegistry presets(simDir);
    const jobmodel::IfAdjustPresetRegistry *previous =
        jobmodel::IfAdjustPresetRegistry::setInstance(&presets);
    const auto restore = qScopeGuard([previous] {
        jobmodel::IfAdjustPresetRegistry::setInstance(previous);
    });
    saveJob({.size = QSize(40, 240)});
    auto layout = layoutOf({{LP_JOB, {0, 0}}}, [](XmlPrint &p) {
        p.setPass(4);
        p.setOverprint(2);
        p.setHeaterStandbyMode(0);
        p.setAfterFeed(5.0);
    });
    auto view = layout->createLocationPages();
    LpPrint print(layout->getThisDir());
    ASSERT_EQ(print.appPagesPrint(*i_pEnv, *layout->getPrintParam(), *view, i_oFilePort),
              AbRipNativeParent::NATIVE_SUCCESS);
    QFile file(simFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QJsonObject printer = QJsonDocument::fromJson(file.readAll()).object();
    const QJsonObject job = printer.value(QStringLiteral("LastJob")).toObject();
    EXPECT_EQ(job.value(QStringLiteral("pass")).toString(), QStringLiteral("4"));
    EXPECT_EQ(job.value(QStringLiteral("heaterStandbyMode")).toString(), QStringLiteral("0"));
    const QJsonObject general = printer.value(QStringLiteral("General")).toObject();
    // 24 mm of sheet and 5 mm fed after it; three 10 mm swaths of 4 x 2 scans each.
    EXPECT_EQ(general.value(QStringLiteral("PrintLength")).toInt(), 100 + 29);
    EXPECT_EQ(general.value(QStringLiteral("ScanCount")).toInt(), 7 + 3 * 8);
    // The preset's values travel in file order, without its own bookkeeping keys.
    EXPECT_EQ(job.value(QStringLiteral("deviceAdjustSet")).toString(), QStringLiteral("Preset"));
    EXPECT_EQ(job.value(QStringLiteral("deviceAdjust.Heater2[Value]")).toString(),
              QStringLiteral("50"));
    EXPECT_FALSE(job.contains(QStringLiteral("deviceAdjust.Removable")));
    EXPECT_FALSE(job.contains(QStringLiteral("deviceAdjust._VERSION")));
    // The pre-heater takes the preset's own value; the print heater, left to the profile's
    // value, keeps what the printer has.
    const QJsonArray heaters = printer.value(QStringLiteral("Heaters")).toArray();
    ASSERT_EQ(heaters.size(), 2);
    EXPECT_EQ(heaters.at(0).toObject().value(QStringLiteral("Temperature")).toInt(), 45);
    EXPECT_EQ(heaters.at(1).toObject().value(QStringLiteral("Temperature")).toInt(), 35);
}

// A print area that leaves no dot of the page fails the print instead of sending an empty
// sheet: with no media width, saying the area is empty; with the page wholly beside an area of
// some size, naming the page as a page the area cuts is named.
TEST_F(LocationPrintTest, PrintAreaLeavingNothingOfThePageFailsWithoutOutput)
{
    struct EmptyCase {
        const char *name;
        PtDouble offsetMm;
        double areaScan;
        int error;
        QString named;
    };
    const EmptyCase cases[] = {
        {"NoMediaWidth", {0, 0}, 0, 0x2ca, QStringLiteral("0 x 0")},
        {"JobBesideTheArea", {20, 0}, 10, 0x2cb, QStringLiteral("page 1")},
    };
    for (const EmptyCase &c : cases) {
        SCOPED_TRACE(c.name);
        ApDirControler::disposeInstance();
        QFile::remove(outPath());
        saveJob({});
        auto layout = layoutOf({{LP_JOB, c.offsetMm}}, {}, 0, c.areaScan);
        auto view = layout->createLocationPages();
        ASSERT_NE(view, nullptr);
        LpPrint print(layout->getThisDir());
        EXPECT_EQ(print.appPagesPrint(*i_pEnv, *layout->getPrintParam(), *view, i_oFilePort),
                  AbRipNativeParent::NATIVE_FAILED);
        EXPECT_EQ(print.i_iError_l, QList<int>({c.error}));
        EXPECT_EQ(print.i_sAdd_l, QStringList({c.named}));
        EXPECT_FALSE(QFile::exists(outPath()));
    }
}

// A page the print area cuts fails the print before anything is sent, naming the page and how
// much of it lies outside, unless the layout was saved with the operator's leave to cut it: it
// then prints cut and the log says which page and by how much. A page the area leaves no dot of
// fails even so: the print never silently lacks a page. Pages are 4.0 x 2.4 mm and follow each
// other along the feed; the area is 100 x 200 mm. The area's own check holds on every
// side: a wide page cut on the left keeps the part inside, a page wholly above the area is named.
TEST_F(LocationPrintTest, APageThePrintAreaCutsFailsNamingItUnlessTheLayoutLetsIt)
{
    struct CutCase {
        const char *name;
        QList<int> pages;
        double marginMm;  // between pages along the feed
        PtDouble offsetMm;
        double areaX;
        int policyScan;
        bool let;
        bool prints;
        QString named;  // the failure's detail, or the cut the log reports
    };
    const QString third = QStringLiteral("page 3 (1.40 of 2.40 mm along the feed outside the print area)");
    const QString right = QStringLiteral("page 1 (1.00 of 4.00 mm across outside the print area)");
    const QString left = QStringLiteral("page 1 (3.00 of 4.00 mm across outside the print area)");
    const QString top = QStringLiteral("page 1 (1.00 of 2.40 mm along the feed outside the print area)");
    const QString corner = QStringLiteral(
        "page 1 (3.00 of 4.00 mm across and 1.00 of 2.40 mm along the feed outside the print area)");
    const CutCase cases[] = {
        {"AllInside", {1, 2, 3}, 50.0, {0, 0}, 0, 0, false, true, {}},
        {"ThirdPageCutAtTheEnd", {1, 2, 3}, 97.1, {0, 0}, 0, 0, false, false, third},
        {"ThirdPageCutAtTheEndLet", {1, 2, 3}, 97.1, {0, 0}, 0, 0, true, true, third},
        {"ThirdPageBeyondTheEndLet", {1, 2, 3}, 100.0, {0, 0}, 0, 0, true, false,
         QStringLiteral("page 3")},
        {"CutOnTheRight", {1}, 0, {97, 0}, 0, 0, false, false, right},
        {"WidePageCutOnTheLeft", {1}, 0, {-1, 0}, 3, 1, false, false, left},
        {"WidePageCutOnTheLeftLet", {1}, 0, {-1, 0}, 3, 1, true, true, left},
        {"CutAtTheTop", {1}, 0, {0, -1}, 0, 0, false, false, top},
        {"CutOnTheLeftAndAtTheTopLet", {1}, 0, {-1, -1}, 3, 1, true, true, corner},
        {"FirstPageWhollyAboveTheAreaLet", {1, 2}, 1.0, {0, -3}, 0, 0, true, false,
         QStringLiteral("page 1")},
    };
    for (const CutCase &c : cases) {
        SCOPED_TRACE(c.name);
        ApDirControler::disposeInstance();
        QFile::remove(outPath());
        Job job;
        job.pages = c.pages;
        job.edit = [&c](XmlEdit &edit) {
            edit.setDefaults();
            edit.setPageMarginFeed(c.marginMm);
        };
        saveJob(job);
        auto layout = layoutOf({{LP_JOB, c.offsetMm}}, {}, c.areaX, 100, c.policyScan);
        layout->getLayoutParam()->setClipAccepted(c.let);
        auto view = layout->createLocationPages();
        ASSERT_NE(view, nullptr);
        LpPrint print(layout->getThisDir());
        const int result =
            print.appPagesPrint(*i_pEnv, *layout->getPrintParam(), *view, i_oFilePort);
        if (c.prints) {
            EXPECT_EQ(result, AbRipNativeParent::NATIVE_SUCCESS);
            EXPECT_TRUE(print.i_iError_l.isEmpty()) << print.i_sAdd_l.join(u'|').toStdString();
            const auto data = printed();
            EXPECT_TRUE(data.has_value());
            if (!data || data->sheets.size() != 1) {
                ADD_FAILURE() << "not printed on one sheet";
                continue;
            }
            EXPECT_EQ(data->sheets[0].bands.size(), c.pages.size());
            const QStringList cuts = print.i_sLog_l.filter(QStringLiteral("outside the print area"));
            EXPECT_EQ(cuts.size(), c.named.isEmpty() ? 0 : 1) << cuts.join(u'|').toStdString();
            if (!c.named.isEmpty() && !cuts.isEmpty()) {
                EXPECT_TRUE(cuts.first().endsWith(c.named)) << cuts.first().toStdString();
            }
        } else {
            EXPECT_EQ(result, AbRipNativeParent::NATIVE_FAILED);
            EXPECT_EQ(print.i_iError_l, QList<int>({0x2cb}));
            EXPECT_EQ(print.i_sAdd_l, QStringList({c.named}));
            EXPECT_FALSE(QFile::exists(outPath()));
        }
    }
}

// Form-fed pages each have a sheet of their own, and the cut check measures each page against
// its own sheet: a later page the area cuts is named though the first fits. The pages are 4.0 x
// 2.4 mm in the layout, the first page's raster only 2.0 mm wide; the area is 3 mm across.
TEST_F(LocationPrintTest, AFormFedPageTheAreaCutsIsNamedOnItsOwnSheet)
{
    saveJob({.pages = {1, 2}});
    auto layout = layoutOf({{LP_JOB, {0, 0}}}, [](XmlPrint &p) { p.setSendFfEveryPage(true); },
                           0, 3);
    auto view = layout->createLocationPages();
    ASSERT_NE(view, nullptr);
    ASSERT_GT(vex::vexWriteRaster(view->queryPageBinaryFilePath(1), lpRaster({20, 24}, 1)), 0);
    LpPrint print(layout->getThisDir());
    EXPECT_EQ(print.appPagesPrint(*i_pEnv, *layout->getPrintParam(), *view, i_oFilePort),
              AbRipNativeParent::NATIVE_FAILED);
    EXPECT_EQ(print.i_iError_l, QList<int>({0x2cb}));
    EXPECT_EQ(print.i_sAdd_l,
              QStringList({QStringLiteral("page 2 (1.00 of 4.00 mm across outside the print area)")}));
    EXPECT_FALSE(QFile::exists(outPath()));
}

// Twenty form-fed pages at 1440 dpi, each 24 dots long, with the model's 50 mm form-feed margin
// and the before and after margins between them. Their places are worked out in 64 bits: with
// margins of a kilometre each the twentieth sheet would lie past 2^31 dots (it wrapped round to
// before the first), and the print, longer than media can be, is refused naming its length
// before anything is sent; with a before margin of 52 m the print, just under a kilometre long,
// puts every sheet where the layout places it.
TEST_F(LocationPrintTest, FormFedPagesArePlacedAlongTheFeedOrRefusedPastAKilometre)
{
    auto profile = i_oPrintProfiles.add(8, QStringLiteral("Fine"));
    settings::DbRecord record;
    record.put(QStringLiteral("ScanResolution"), 1440);
    record.put(QStringLiteral("FeedResolution"), 1440);
    profile->setRecord(record);
    QList<int> pages(20);
    std::iota(pages.begin(), pages.end(), 1);
    struct LengthCase {
        const char *name;
        double beforeMm;
        double afterMm;
        int step;             // dots from one sheet to the next; 0: refused
        const char *refused;  // the error's text
        double afterFeedMm = 0;
        bool feedsOn = false;  // the model feeds on after printing
        double ffMarginMm = 50;  // the model's form-feed margin
    };
    const LengthCase cases[] = {
        // (1,000,000 + 1,000,000 + 50) mm is 113,388,661 dots; 19 of them and a page.
        {"MarginsOfAKilometre", 1.0e6, 1.0e6, 0,
         "print length 38000958.33 mm (at most 1000000 mm)"},
        // (52,000 + 50) mm is 2,950,866 dots: the last sheet at 56,066,910.
        {"JustUnderAKilometre", 52000, 0, 2950866 + 24, nullptr},
        // A model that feeds on after printing adds the feed: (1,000 + 100 + 50) mm is 65,196.
        {"AModelThatFeedsOnAddsTheAfterFeed", 1000, 0, 65196 + 24, nullptr, 100, true},
        {"AModelThatStopsLeavesItOut", 1000, 0, 59527 + 24, nullptr, 100, false},
        // A gap of 56,692,913,385 dots, which cut to 32 bits would be 858,338,537.
        {"AModelsMarginPastThirtyTwoBits", 0, 0, 0,
         "print length 19000000008.19 mm (at most 1000000 mm)", 0, false, 1.0e9},
    };
    const QList<VexRaster> rasters = saveJob({.pages = pages});
    for (const LengthCase &c : cases) {
        SCOPED_TRACE(c.name);
        ApDirControler::disposeInstance();
        QFile::remove(outPath());
        auto layout = layoutOf({{LP_JOB, {0, 0}}}, [&c](XmlPrint &p) {
            p.setDeviceProfile(8, QStringLiteral("Fine"));
            p.setSendFfEveryPage(true);
            p.setBeforeMargin(c.beforeMm);
            p.setAfterMargin(c.afterMm);
            p.setAfterFeed(c.afterFeedMm);
            ASSERT_NE(p.getPropModel(), nullptr);
            p.getPropModel()->set(QStringLiteral("O_AfterFeed"), c.feedsOn);
            p.getPropModel()->set(QStringLiteral("FF_Margin"), c.ffMarginMm);
        });
        auto view = layout->createLocationPages();
        ASSERT_NE(view, nullptr);
        LpPrint print(layout->getThisDir());
        const int result =
            print.appPagesPrint(*i_pEnv, *layout->getPrintParam(), *view, i_oFilePort);
        if (c.refused) {
            EXPECT_EQ(result, AbRipNativeParent::NATIVE_FAILED);
            EXPECT_EQ(print.i_iError_l, QList<int>({0x2cd}));
            EXPECT_EQ(print.i_sAdd_l, QStringList({QString::fromLatin1(c.refused)}));
            EXPECT_FALSE(QFile::exists(outPath()));
            continue;
        }
        ASSERT_EQ(result, AbRipNativeParent::NATIVE_SUCCESS) << test::str(print.i_sAdd_l.join(u'|'));
        const auto data = printed();
        ASSERT_TRUE(data.has_value());
        ASSERT_EQ(data->sheets.size(), pages.size());
        for (int s = 0; s < pages.size(); ++s)
            lpExpectSheet(data->sheets[s], QRect(0, s * c.step, 40, 24), {{rasters[s], {0, s * c.step}}});
    }
}

// A raster renamed into place whose data did not all reach the disk before a power cut: the
// right size, its second half zeros. Readers and the print refuse it before anything is sent; a
// file written before the check (none in its header) prints as it is.
TEST_F(LocationPrintTest, ARasterDamagedAfterItsRenameIsRefusedBeforeThePrint)
{
    struct DamageCase {
        const char *name;
        bool zeroSecondHalf;
        bool dropCheck;
        bool prints;
    };
    const DamageCase cases[] = {
        {"SecondHalfZeros", true, false, false},
        {"WrittenBeforeTheCheck", false, true, true},
        {"WholeWithItsCheck", false, false, true},
    };
    for (const DamageCase &c : cases) {
        SCOPED_TRACE(c.name);
        ApDirControler::disposeInstance();
        QFile::remove(outPath());
        const QList<VexRaster> rasters = saveJob({});
        auto layout = layoutOf({{LP_JOB, PtDouble(0, 0)}});
        auto view = layout->createLocationPages();
        ASSERT_NE(view, nullptr);
        const QString path = view->queryPageBinaryFilePath(1);
        QByteArray bytes = test::readAll(path);
        const auto head = vex::vexReadRaster(path);
        ASSERT_TRUE(head.has_value());
        ASSERT_NE(head->iCheck, 0u);
        const qsizetype planesAt = head->iHeaderSize;
        if (c.zeroSecondHalf) {
            const qsizetype half = planesAt + (bytes.size() - planesAt) / 2;
            ASSERT_NE(bytes.mid(half), QByteArray(bytes.size() - half, '\0'));
            std::fill(bytes.begin() + half, bytes.end(), '\0');
        }
        if (c.dropCheck)
            qToLittleEndian(quint32(0), bytes.data() + 60);
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            ASSERT_EQ(file.write(bytes), bytes.size());
        }
        EXPECT_EQ(vex::vexReadRaster(path).has_value(), c.prints);
        LpPrint print(layout->getThisDir());
        EXPECT_EQ(print.appPagesPrint(*i_pEnv, *layout->getPrintParam(), *view, i_oFilePort),
                  c.prints ? AbRipNativeParent::NATIVE_SUCCESS : AbRipNativeParent::NATIVE_FAILED);
        EXPECT_EQ(print.i_iError_l.isEmpty(), c.prints);
        EXPECT_EQ(QFile::exists(outPath()), c.prints);
        if (c.prints) {
            const auto data = printed();
            ASSERT_TRUE(data.has_value());
            ASSERT_EQ(data->sheets.size(), 1);
            lpExpectSheet(data->sheets[0], QRect(0, 0, 40, 24), {{rasters[0], {0, 0}}});
        }
    }
}

// Seals repeat the page in their grid; white-layer pages are laid one over the other.
TEST_F(LocationPrintTest, PanelAndLayerPrintsLayTheirPagesAsTheViewsSay)
{
    {
        SCOPED_TRACE("ThreeSealsInFourColumnsPrintOneRow");
        const QList<VexRaster> rasters = saveJob({.edit = [](XmlEdit &e) {
            e.setPanelType(XmlEdit::IDX_PANEL_SEAL);
            e.setSealCounts(3);
            e.setSealScanCounts(4);
            e.setSealMarginScan(1.0);
        }});
        auto layout = layoutOf({{LP_JOB, PtDouble(0, 0)}});
        auto view = layout->createLocationPanel();
        ASSERT_NE(view, nullptr);
        LpPrint print(layout->getThisDir());
        ASSERT_EQ(print.panelPrint(*i_pEnv, *layout->getPrintParam(), *view, i_oFilePort),
                  AbRipNativeParent::NATIVE_SUCCESS);
        const auto data = printed();
        ASSERT_TRUE(data.has_value());
        ASSERT_EQ(data->sheets.size(), 1);
        lpExpectSheet(data->sheets[0], QRect(0, 0, 140, 24),
                      {{rasters[0], {0, 0}}, {rasters[0], {50, 0}}, {rasters[0], {100, 0}}});
    }
    {
        SCOPED_TRACE("WhiteLayerPagesAreLaidOverOneAnother");
        ApDirControler::disposeInstance();
        const QList<VexRaster> rasters = saveJob({.pages = {1, 2}});
        auto layout = layoutOf({{LP_JOB, PtDouble(0, 0)}});
        auto view = layout->createLocationWhites();
        ASSERT_NE(view, nullptr);
        LpPrint print(layout->getThisDir());
        ASSERT_EQ(print.pageLayerPrint(*i_pEnv, *layout->getPrintParam(), *view, i_oFilePort),
                  AbRipNativeParent::NATIVE_SUCCESS);
        const auto data = printed();
        ASSERT_TRUE(data.has_value());
        ASSERT_EQ(data->sheets.size(), 1);
        lpExpectSheet(data->sheets[0], QRect(0, 0, 40, 24),
                      {{rasters[0], {0, 0}}, {rasters[1], {0, 0}, true}});
        // The first layer clears what lies below it; the next is laid over it.
        EXPECT_EQ(data->sheets[0].modes, (QList<int>{vex::VEX_PRN_COVER, vex::VEX_PRN_LAYER}));
    }
}

// The layers of a white-composed job are plates of its one page: a layer the print area cuts is
// named by that page and the layer, in the failure and, when the layout lets the area cut it,
// in each cut the log reports.
TEST_F(LocationPrintTest, ALayerThePrintAreaCutsIsNamedByItsPage)
{
    saveJob({.pages = {1, 2}});
    const QString cut = QStringLiteral("(1.00 of 4.00 mm across outside the print area)");
    for (const bool let : {false, true}) {
        SCOPED_TRACE(let ? "let" : "refused");
        ApDirControler::disposeInstance();
        QFile::remove(outPath());
        auto layout = layoutOf({{LP_JOB, PtDouble(97, 0)}});
        layout->getLayoutParam()->setClipAccepted(let);
        auto view = layout->createLocationWhites();
        ASSERT_NE(view, nullptr);
        LpPrint print(layout->getThisDir());
        const int result =
            print.pageLayerPrint(*i_pEnv, *layout->getPrintParam(), *view, i_oFilePort);
        if (!let) {
            EXPECT_EQ(result, AbRipNativeParent::NATIVE_FAILED);
            EXPECT_EQ(print.i_sAdd_l, QStringList{QStringLiteral("page 1, layer 1 ") + cut});
            continue;
        }
        EXPECT_EQ(result, AbRipNativeParent::NATIVE_SUCCESS);
        EXPECT_EQ(print.i_sLog_l.filter(QStringLiteral("outside the print area")),
                  QStringList({QStringLiteral("Printed cut as the layout allows: page 1, layer 1 ")
                                   + cut,
                               QStringLiteral("Printed cut as the layout allows: page 1, layer 2 ")
                                   + cut}));
    }
}

// Every print of a layout logs its cuts into the layout's print log, the print of a RIP and
// print in one step as well as a print of RIP data already there; the job's RIP log gets none.
TEST_F(LocationPrintTest, RipAndPrintLogsItsCutsInTheLayoutsPrintLog)
{
    for (const bool white : {false, true}) {
        SCOPED_TRACE(white ? "white layers" : "colour pages");
        ApDirControler::disposeInstance();
        saveJob({});
        {
            JobDir dir(LP_METHOD, makeJobFolder(LP_METHOD, LP_JOB));
            ASSERT_NO_FATAL_FAILURE(preRipJob(dir, QStringLiteral("cmyk.tif")));
        }
        // The job lies across the area's right edge.
        auto layout = layoutOf({{LP_JOB, PtDouble(99, 0)}});
        layout->getLayoutParam()->setClipAccepted(true);
        const QString printLog = layout->getThisDir() + QStringLiteral("/Print.log");
        QFile::remove(printLog);
        auto view = white ? layout->createLocationWhites() : layout->createLocationPages();
        ASSERT_NE(view, nullptr);
        JobDir *job = view->getJobDir();
        LpRip orb(job->getInputFilePath(), job->getThisDir(), job->getWrkDir());
        const int rc = white
            ? orb.whiteGenerateRipPrint(*i_pEnv, *job->getSpoolInfo(), *layout->getPrintParam(),
                                        *job->getEditParam(), *view, i_oFilePort)
            : orb.colorRipPrint(*i_pEnv, *job->getSpoolInfo(), *layout->getPrintParam(),
                                *job->getEditParam(), *view, i_oFilePort);
        ASSERT_EQ(rc, AbRipNativeParent::NATIVE_SUCCESS) << test::str(orb.i_sError_l.join(u','));
        view.reset();
        layout->disposePrintLogger();
        const QString logged = QString::fromUtf8(test::readAll(printLog));
        const QString named = QStringLiteral("Printed cut as the layout allows: page 1")
            + (white ? QStringLiteral(", layer 1 (") : QStringLiteral(" ("));
        EXPECT_TRUE(logged.contains(named)) << test::str(logged);
        EXPECT_EQ(orb.i_sLog_l.filter(QStringLiteral("Printed cut")), QStringList{})
            << "the RIP log holds no print line";
    }
}

// A raster file as written before halftoned rasters recorded their dots: the 64-byte header
// (no figures) and the planes.
void lpDropDotFigures(const QString &path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray bytes = file.readAll();
    file.close();
    ASSERT_EQ(qFromLittleEndian<quint32>(bytes.constData() + 8),
              quint32(vex::VEX_RASTER_DOTS_HEADER_SIZE));
    bytes.remove(vex::VEX_RASTER_HEADER_SIZE,
                 vex::VEX_RASTER_DOTS_HEADER_SIZE - vex::VEX_RASTER_HEADER_SIZE);
    qToLittleEndian(quint32(vex::VEX_RASTER_HEADER_SIZE), bytes.data() + 8);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// A halftoned raster records the dots of each plane in its header (padding bits at the row ends
// are no dots); a contone one records none, and figures no plane could hold are not believed.
TEST_F(LocationPrintTest, HalftonedRasterRecordsTheDotsOfEachPlane)
{
    const QString path = i_oDir.path() + QStringLiteral("/Raster.bin");
    VexRaster halftoned = lpRaster(QSize(37, 5), 3);
    VexRaster contone = halftoned;
    contone.iBits = 8;
    contone.allocate();
    contone.data.fill(char(0x80));
    struct RasterCase {
        const char *name;
        const VexRaster &raster;
        bool lie;  // a plane's figure made larger than the plane
        int headerSize;
        bool figures;
    };
    const RasterCase cases[] = {
        {"Halftoned", halftoned, false, vex::VEX_RASTER_DOTS_HEADER_SIZE, true},
        {"Contone", contone, false, vex::VEX_RASTER_HEADER_SIZE, false},
        {"FigureTooLarge", halftoned, true, vex::VEX_RASTER_DOTS_HEADER_SIZE, false},
    };
    for (const RasterCase &c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 size = vex::vexWriteRaster(path, c.raster);
        ASSERT_EQ(size, c.headerSize + c.raster.data.size());
        if (c.lie) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadWrite));
            QByteArray figure(8, '\0');
            qToLittleEndian(quint64(37 * 5 + 1), figure.data());
            ASSERT_TRUE(file.seek(64 + 8 * 2));
            ASSERT_EQ(file.write(figure), 8);
        }
        const auto read = vex::vexReadRaster(path);
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(read->iHeaderSize, c.headerSize);
        EXPECT_EQ(read->data, c.raster.data);
        ASSERT_EQ(read->dots.size(), c.figures ? 4 : 0);
        for (int plane = 0; plane < read->dots.size(); ++plane)
            EXPECT_EQ(read->dots[plane], lpDots(c.raster, plane)) << plane;
    }
}

// The same values whether the raster records its dots (whole planes sent as they lie in the
// file) or was written before it did (the dots counted while the planes are sent).
TEST_F(LocationPrintTest, ReportedValuesLandInTheRipInformation)
{
    std::optional<test::VexPrintData> first;
    for (const bool figures : {true, false}) {
        SCOPED_TRACE(figures ? "RasterRecordsItsDots" : "RasterWrittenBeforeDotFigures");
        ApDirControler::disposeInstance();
        const QList<VexRaster> rasters =
            saveJob({.edit = [](XmlEdit &e) {
                         e.setDuplicateCount(3);
                         e.setDuplicateScanCount(3);
                     }},
                    true);
        auto layout = layoutOf({{LP_JOB, PtDouble(0, 0)}});
        auto view = layout->createLocationPages();
        ASSERT_NE(view, nullptr);
        if (!figures)
            lpDropDotFigures(view->queryPageBinaryFilePath(1));
        const auto head = vex::vexReadRaster(view->queryPageBinaryFilePath(1));
        ASSERT_TRUE(head.has_value());
        EXPECT_EQ(head->dots.isEmpty(), !figures);
        EXPECT_EQ(head->data, rasters[0].data);
        // The RIP's figure for one copy, which the print leaves as it is.
        view->getJobDir()->getRipInfo()->notifyInkUsed(LP_INKS[0], 77);
        LpPrint print(layout->getThisDir());
        ASSERT_EQ(print.colorPagesPrint(*i_pEnv, *layout->getPrintParam(), *view, i_oFilePort),
                  AbRipNativeParent::NATIVE_SUCCESS);
        ASSERT_TRUE(view->getJobDir()->saveRipInfo());

        JobDir reread(LP_METHOD, view->getJobDir()->getThisDir());
        XmlRip *rip = reread.getRipInfo();
        ASSERT_NE(rip, nullptr);
        EXPECT_EQ(rip->getEditedSize(), QSize(40, 24));
        EXPECT_EQ(rip->getBinaryFileSize(),
                  QFileInfo(reread.getThisDir() + QLatin1Char('/') + rip->queryBinaryFileName(1))
                      .size());
        const XmlRip::PagePlateMap plates{{1, {{1, true}, {2, true}, {3, true}, {4, false}}}};
        EXPECT_EQ(rip->getPrintPlate(), plates);
        EXPECT_EQ(rip->getInkUsed(), (XmlRip::InkMap{{LP_INKS[0], 77}}))
            << "the dots of the three copies are no ink figure of one copy";

        const auto data = printed();
        ASSERT_TRUE(data.has_value());
        ASSERT_EQ(data->sheets.size(), 1);
        EXPECT_EQ(data->sheets[0].rctSheet, QRect(0, 0, 120, 24));
        if (first) {
            EXPECT_EQ(data->sheets[0].raster.inks, first->sheets[0].raster.inks);
            EXPECT_EQ(data->sheets[0].raster.data, first->sheets[0].raster.data)
                << "the same dots reach the printer";
        } else {
            QList<LpPlaced> placed;
            for (int copy = 0; copy < 3; ++copy)
                placed.append({rasters[0], QPoint(40 * copy, 0)});
            lpExpectSheet(data->sheets[0], QRect(0, 0, 120, 24), placed);
            first = data;
        }
    }
}

TEST_F(LocationPrintTest, GroupOfThreePrintsEachJobAtItsOffsetInZOrder)
{
    const QString keys[] = {QStringLiteral("20240102_030405_101"),
                            QStringLiteral("20240102_030405_102"),
                            QStringLiteral("20240102_030405_103")};
    QList<VexRaster> rasters;
    rasters += saveJob({.key = keys[0], .size = {40, 24}});
    rasters += saveJob({.key = keys[1], .size = {33, 20}});
    rasters += saveJob({.key = keys[2], .size = {16, 30}});
    // The second job overlaps the first; the third sits apart. The first is on top.
    auto layout = layoutOf({{keys[0], PtDouble(1, 2)}, {keys[1], PtDouble(3, 3)},
                            {keys[2], PtDouble(8, 0)}});
    layout->getLayoutParam()->getPosition(0)->setZOrder(10);
    const QRect rects[] = {QRect(10, 20, 40, 24), QRect(30, 30, 33, 20), QRect(80, 0, 16, 30)};
    for (int layers = 0; layers < 2; ++layers) {
        SCOPED_TRACE(layers ? "JobLayers" : "Anywhere");
        auto view = layout->createLocationJobs();
        ASSERT_NE(view, nullptr);
        LpPrint print(layout->getThisDir());
        const int rc = layers
            ? print.jobLayerPrint(*i_pEnv, *layout->getPrintParam(), *view, i_oFilePort)
            : print.anywherePrint(*i_pEnv, *layout->getPrintParam(), *view, i_oFilePort);
        ASSERT_EQ(rc, AbRipNativeParent::NATIVE_SUCCESS);
        const QRect bound(10, 0, 86, 50);
        EXPECT_EQ(QRect(view->queryBoundX(254, 254), view->queryBoundY(254, 254),
                        view->queryBoundScan(254, 254), view->queryBoundFeed(254, 254)),
                  bound);
        const auto data = printed();
        ASSERT_TRUE(data.has_value());
        ASSERT_EQ(data->sheets.size(), 1);
        if (!layers) {
            // In z-order: the first job last, covering the second where they overlap.
            EXPECT_EQ(data->sheets[0].bands, QList<QRect>({rects[1], rects[2], rects[0]}));
            // Each job covers what lies below it.
            EXPECT_EQ(data->sheets[0].modes, QList<int>(3, vex::VEX_PRN_COVER));
            lpExpectSheet(data->sheets[0], bound,
                          {{rasters[1], {30, 30}}, {rasters[2], {80, 0}}, {rasters[0], {10, 20}}});
        } else {
            EXPECT_EQ(data->sheets[0].bands, QList<QRect>({rects[0], rects[1], rects[2]}));
            // The first layer clears what lies below it; the next are laid over it.
            EXPECT_EQ(data->sheets[0].modes,
                      (QList<int>{vex::VEX_PRN_COVER, vex::VEX_PRN_LAYER, vex::VEX_PRN_LAYER}));
            // Layers lay their ink over one another: where both jobs print, both inks show.
            const test::VexPrintedSheet &sheet = data->sheets[0];
            const int c = sheet.raster.planeOf(vex::VEX_INK_CYAN);
            bool bothShown = true;
            for (int y = 30; y < 44; ++y) {
                for (int x = 30; x < 50; ++x) {
                    const bool first = rasters[0].value(0, x - 10, y - 20) != 0;
                    const bool second = rasters[1].value(0, x - 30, y - 30) != 0;
                    bothShown = bothShown
                        && (sheet.raster.value(c, x - 10, y) != 0) == (first || second);
                }
            }
            EXPECT_TRUE(bothShown);
        }
    }
}

// What a RIP and print reports while it runs: each page and percentage as it comes, and the
// last read percentage.
class ProgressSeen final : public foundation::IfProgressObserver {
public:
    void notifyReadPercentChanged(int percent) override { iRead = percent; }
    void notifyPhaseChanged(int) override {}
    void notifyPercentChanged(int percent) override { iPercent_l << percent; }
    void notifyPageChanged(int page) override { iPage_l << page; }
    void notifyCancelDetected() override {}
    QList<int> iPercent_l;
    QList<int> iPage_l;
    int iRead = 0;
};

// RIP and print in one step: the raster the RIP writes under the view's names is what reaches
// the port, and the RIP's reports reach the view. The white-generating RIP writes the white
// layer as page 2 of the white-layer view, printed over the colour; its layers are reported as
// the job's one page, and its percentage never runs back. The contone files are
// written only while the environment keeps them (a contone file an earlier RIP left goes
// otherwise); the halftoned files and the print are the same bytes either way, also for a PDF
// page printed as rendered, which is then halftoned row by row as Ghostscript hands it over.
TEST_F(LocationPrintTest, RipAndPrintSendsWhatItRasterised)
{
    struct RipPrintCase {
        const char *name;
        const char *fixture;
        bool white;
        bool keepCmyk;
        bool countInk;
    };
    // The halftoned files and the print of each input and kind, from the case that keeps its
    // contone files.
    std::map<std::pair<QString, bool>, std::pair<QList<QByteArray>, QByteArray>> keptOutput;
    for (const RipPrintCase &c :
         {RipPrintCase{"Colour", "cmyk.tif", false, true, true},
          RipPrintCase{"ColourNoCmyk", "cmyk.tif", false, false, false},
          RipPrintCase{"Pdf", "mid-tones.pdf", false, true, false},
          RipPrintCase{"PdfNoCmyk", "mid-tones.pdf", false, false, true},
          RipPrintCase{"WhiteGenerated", "cmyk.tif", true, true, true},
          RipPrintCase{"WhiteGeneratedNoCmyk", "cmyk.tif", true, false, false}}) {
        SCOPED_TRACE(c.name);
        ApDirControler::disposeInstance();
        saveJob({});
        {
            JobDir dir(LP_METHOD, makeJobFolder(LP_METHOD, LP_JOB));
            ASSERT_NO_FATAL_FAILURE(preRipJob(dir, QString::fromLatin1(c.fixture)));
            // The RIP's reports are to come from this step alone.
            dir.getRipInfo()->setEditedSize(std::nullopt);
            ASSERT_TRUE(dir.saveRipInfo());
        }
        auto layout = layoutOf({{LP_JOB, PtDouble(1, 1)}});
        auto view = c.white ? layout->createLocationWhites() : layout->createLocationPages();
        ASSERT_NE(view, nullptr);
        JobDir *job = view->getJobDir();
        // An earlier RIP's contone file of page 1.
        {
            QFile earlier(view->queryPageCmykFilePath(1));
            ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
            earlier.write("KELPRST1 of an earlier RIP");
        }
        i_pEnv->setRipPrintCreateCmyk(c.keepCmyk);
        i_pEnv->setCalculateInkConsumption(c.countInk);
        LpRip orb(job->getInputFilePath(), job->getThisDir(), job->getWrkDir());
        ProgressSeen progress;
        orb.setProgressObserver(&progress);
        const int rc = c.white
            ? orb.whiteGenerateRipPrint(*i_pEnv, *job->getSpoolInfo(), *layout->getPrintParam(),
                                        *job->getEditParam(), *view, i_oFilePort)
            : orb.colorRipPrint(*i_pEnv, *job->getSpoolInfo(), *layout->getPrintParam(),
                                *job->getEditParam(), *view, i_oFilePort);
        ASSERT_EQ(rc, AbRipNativeParent::NATIVE_SUCCESS) << test::str(orb.i_sError_l.join(u','));
        orb.setProgressObserver(nullptr);
        {
            QStringList percents;
            for (const int percent : progress.iPercent_l)
                percents << QString::number(percent);
            SCOPED_TRACE(test::str(percents.join(u' ')));
            EXPECT_EQ(progress.iPage_l, QList<int>{1}) << "the job's one page";
            EXPECT_TRUE(std::is_sorted(progress.iPercent_l.begin(), progress.iPercent_l.end()));
            // Past the RIP's share: the print went on over the same page.
            EXPECT_GT(progress.iPercent_l.value(progress.iPercent_l.size() - 1), 50);
            EXPECT_GE(progress.iRead, 100) << "the reading ends full";
        }
        // Ink is counted only while the workstation asks for it; otherwise none is reported.
        const std::optional<XmlRip::InkMap> ink = job->getRipInfo()->getInkUsed();
        EXPECT_EQ(ink.has_value(), c.countInk);
        if (ink) {
            EXPECT_GT(ink->count(1), 0u) << "cyan is counted";
        }

        const auto raster = vex::vexReadRaster(view->queryPageBinaryFilePath(1));
        ASSERT_TRUE(raster.has_value());
        EXPECT_EQ(raster->dScanDpi, 254);
        EXPECT_EQ(QSize(view->queryPageEditedScanSize(), view->queryPageEditedFeedSize()),
                  QSize(raster->iWidth, raster->iHeight));
        const auto data = printed();
        ASSERT_TRUE(data.has_value());
        ASSERT_EQ(data->sheets.size(), 1);
        lpExpectSheet(data->sheets[0], QRect(10, 10, raster->iWidth, raster->iHeight),
                      {{*raster, {10, 10}}});
        const auto whiteLayer = vex::vexReadRaster(view->queryPageBinaryFilePath(2));
        ASSERT_EQ(whiteLayer.has_value(), c.white);
        const vex::VexRaster &sheet = data->sheets[0].raster;
        EXPECT_EQ(sheet.planeOf(vex::VEX_INK_WHITE) >= 0, c.white);
        if (c.white) {
            // The white layer, its own raster, lies on the colour: dot for dot where it is laid.
            ASSERT_EQ(whiteLayer->inks, QByteArray(1, char(vex::VEX_INK_WHITE)));
            ASSERT_EQ(QSize(whiteLayer->iWidth, whiteLayer->iHeight), QSize(sheet.iWidth, sheet.iHeight));
            const int plane = sheet.planeOf(vex::VEX_INK_WHITE);
            qint64 laid = 0;
            for (int y = 0; y < sheet.iHeight; ++y) {
                for (int x = 0; x < sheet.iWidth; ++x) {
                    ASSERT_EQ(sheet.value(plane, x, y) != 0, whiteLayer->value(0, x, y) != 0);
                    laid += whiteLayer->value(0, x, y) != 0;
                }
            }
            EXPECT_GT(laid, 0);
        }

        for (const int page : {1, 2}) {
            SCOPED_TRACE(page);
            const QString contone = view->queryPageCmykFilePath(page);
            const bool written = page == 1 || c.white;
            EXPECT_EQ(QFileInfo::exists(contone), c.keepCmyk && written);
            if (c.keepCmyk && written) {
                const auto planes = vex::vexReadRaster(contone);
                ASSERT_TRUE(planes.has_value());
                EXPECT_EQ(QSize(planes->iWidth, planes->iHeight),
                          QSize(raster->iWidth, raster->iHeight));
            }
        }
        qint64 contoneBytes = 0;
        for (const int page : {1, 2})
            contoneBytes += QFileInfo(view->queryPageCmykFilePath(page)).size();
        EXPECT_EQ(view->queryPageCmykFileSize(), contoneBytes);
        QList<QByteArray> halftones;
        for (const int page : {1, 2}) {
            QFile file(view->queryPageBinaryFilePath(page));
            halftones.append(file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
        }
        QFile sent(outPath());
        ASSERT_TRUE(sent.open(QIODevice::ReadOnly));
        const std::pair<QList<QByteArray>, QByteArray> output(halftones, sent.readAll());
        const std::pair<QString, bool> kind(QString::fromLatin1(c.fixture), c.white);
        if (c.keepCmyk)
            keptOutput[kind] = output;
        else
            EXPECT_TRUE(output == keptOutput.at(kind));
    }
}

// Pages printed as they are rendered are halftoned row by row as Ghostscript hands them over:
// every page's halftoned file is the one a RIP makes from the page's contone planes.
// Also a page a dot over its frame at the print resolution (the frame cuts its 3.28 x 2.06 mm,
// 32.8 x 20.6 dots at 254 dpi, to whole dots), printed at its own size: the rows RIP-and-print
// halftones as they come lose that dot as the whole page does.
TEST_F(LocationPrintTest, RipAndPrintHalftonesEveryPageAsTheRipDoes)
{
    const QString overADot = i_oDir.filePath(QStringLiteral("over-a-dot.ps"));
    QFile ps(overADot);
    ASSERT_TRUE(ps.open(QIODevice::WriteOnly));
    ps.write("%!PS\n<< /PageSize [9.2976 5.8394] >> setpagedevice\n"
             "0.2 0.5 0 0.1 setcmykcolor 1 1 7 3.5 rectfill showpage\n"
             "<< /PageSize [9.2976 5.8394] >> setpagedevice\n"
             "0 0 0 1 setcmykcolor 2 0 3 5 rectfill showpage\n");
    ps.close();
    for (const QString &input : {QStringLiteral("two-pages.pdf"), overADot}) {
        SCOPED_TRACE(test::str(input));
        saveJob({.pages = {1, 2}});
        JobDir dir(LP_METHOD, makeJobFolder(LP_METHOD, LP_JOB));
        ASSERT_NO_FATAL_FAILURE(preRipJob(dir, input));
        if (input == overADot) {
            dir.getEditParam()->setScale(dir.getSpoolInfo()->queryPaperSizeMm());
            ASSERT_TRUE(dir.saveEditParam());
            ASSERT_EQ(dir.getEditParam()->queryScaleScan(254), 32);
            ASSERT_EQ(dir.getEditParam()->queryScaleFeed(254), 20);
        }
        auto layout = layoutOf({{LP_JOB, PtDouble(1, 1)}});
        LpRip rip(dir.getInputFilePath(), dir.getThisDir(), dir.getWrkDir());
        ASSERT_EQ(rip.colorRip(*i_pEnv, *dir.getSpoolInfo(), *dir.getRipInfo(),
                               *layout->getPrintParam(), *dir.getEditParam()),
                  AbRipNativeParent::NATIVE_SUCCESS)
            << test::str(rip.i_sError_l.join(u','));
        const auto readAll = [](const QString &path) {
            QFile file(path);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        };
        QList<QByteArray> ripped;
        for (const int page : {1, 2}) {
            const QString path =
                dir.getThisDir() + QLatin1Char('/') + dir.getRipInfo()->queryBinaryFileName(page);
            ripped.append(readAll(path));
            ASSERT_FALSE(ripped.last().isEmpty()) << page;
            ASSERT_TRUE(QFile::remove(path));
        }

        auto view = layout->createLocationPages();
        ASSERT_NE(view, nullptr);
        JobDir *job = view->getJobDir();
        i_pEnv->setRipPrintCreateCmyk(false);
        LpRip orb(job->getInputFilePath(), job->getThisDir(), job->getWrkDir());
        ASSERT_EQ(orb.colorRipPrint(*i_pEnv, *job->getSpoolInfo(), *layout->getPrintParam(),
                                    *job->getEditParam(), *view, i_oFilePort),
                  AbRipNativeParent::NATIVE_SUCCESS)
            << test::str(orb.i_sError_l.join(u','));
        for (const int page : {1, 2}) {
            SCOPED_TRACE(page);
            EXPECT_FALSE(QFileInfo::exists(view->queryPageCmykFilePath(page)));
            EXPECT_TRUE(readAll(view->queryPageBinaryFilePath(page)) == ripped.at(page - 1));
        }
        i_pEnv->setRipPrintCreateCmyk(true);
    }
}

class LocationTilePrintTest : public LocationPrintTest {
protected:
    // A 2 x 2 tiled job: tile (c, r) of 30 x 20 dots placed at its stored offset, 4 mm apart
    // across and 3 mm along, the whole set 1 mm in.
    std::map<std::pair<int, int>, VexRaster> saveTiled()
    {
        std::map<std::pair<int, int>, VexRaster> rasters;
        saveJob({});
        {
            JobDir dir(LP_METHOD, makeJobFolder(LP_METHOD, LP_JOB));
            for (int c = 1; c <= 2; ++c) {
                for (int r = 1; r <= 2; ++r) {
                    XmlRip *info = dir.createTileInfo(c, r);
                    info->setPages(QList<int>{1});
                    info->setEditedSize(QSize(30, 20));
                    info->setTileNumber(QPoint(c, r));
                    info->setCmykFileBaseName(QStringLiteral("Tile"));
                    rasters[{c, r}] = lpRaster(QSize(30, 20), c * 10 + r, c == 2 && r == 2);
                    EXPECT_GT(vex::vexWriteRaster(dir.getThisDir() + QLatin1Char('/')
                                                      + info->queryTileBinaryFileName(),
                                                  rasters[{c, r}]),
                              0);
                    EXPECT_TRUE(dir.saveTileInfo(c, r));
                }
            }
        }
        i_pLayout = layoutOf({{LP_JOB, PtDouble(0, 0)}});
        auto position = i_pLayout->getLayoutParam()->getPosition(0);
        for (int c = 1; c <= 2; ++c) {
            for (int r = 1; r <= 2; ++r)
                position->addTile(QPoint(c, r), PtDouble(1 + (c - 1) * 4, (r - 1) * 3));
        }
        return rasters;
    }

    std::unique_ptr<LayoutDir> i_pLayout;
};

TEST_F(LocationTilePrintTest, TiledJobPrintsEveryTileAtItsOffsetAndReportsPerTile)
{
    auto rasters = saveTiled();
    auto view = i_pLayout->createLocationTiles();
    ASSERT_NE(view, nullptr);
    LpPrint print(i_pLayout->getThisDir());
    ASSERT_EQ(print.tileAnywherePrint(*i_pEnv, *i_pLayout->getPrintParam(), *view, i_oFilePort),
              AbRipNativeParent::NATIVE_SUCCESS);
    const auto data = printed();
    ASSERT_TRUE(data.has_value());
    ASSERT_EQ(data->sheets.size(), 1);
    QList<LpPlaced> placed;
    for (int c = 1; c <= 2; ++c) {
        for (int r = 1; r <= 2; ++r) {
            const QPoint at(10 + view->queryTileOffsetScan(254, c, r),
                            view->queryTileOffsetFeed(254, c, r));
            EXPECT_EQ(at, QPoint(10 + (c - 1) * 40, (r - 1) * 30));
            placed.append({rasters[{c, r}], at});
        }
    }
    lpExpectSheet(data->sheets[0], QRect(10, 0, 70, 50), placed);

    for (int c = 1; c <= 2; ++c) {
        for (int r = 1; r <= 2; ++r)
            ASSERT_TRUE(view->getJobDir()->saveTileInfo(c, r));
    }
    JobDir reread(LP_METHOD, view->getJobDir()->getThisDir());
    for (int c = 1; c <= 2; ++c) {
        for (int r = 1; r <= 2; ++r) {
            SCOPED_TRACE(QStringLiteral("TileInfo_%1_%2").arg(c).arg(r).toStdString());
            XmlRip *tile = reread.getTileInfo(c, r);
            ASSERT_NE(tile, nullptr);
            EXPECT_EQ(tile->getBinaryFileSize(),
                      QFileInfo(reread.getThisDir() + QLatin1Char('/')
                                + tile->queryTileBinaryFileName())
                          .size());
            const bool black = !(c == 2 && r == 2);
            const XmlRip::PagePlateMap plates{{1, {{1, true}, {2, true}, {3, true}, {4, black}}}};
            EXPECT_EQ(tile->getPrintPlate(), plates);
            EXPECT_FALSE(tile->getInkUsed().has_value()) << "the RIP reports a tile's ink";
        }
    }
}

TEST_F(LocationTilePrintTest, OneTilePrintsAloneAtItsTileBound)
{
    auto rasters = saveTiled();
    auto view = i_pLayout->createLocationTiles();
    ASSERT_NE(view, nullptr);
    LpPrint print(i_pLayout->getThisDir());
    ASSERT_EQ(print.tilePrint(*i_pEnv, *i_pLayout->getPrintParam(), *view, i_oFilePort, 2, 2),
              AbRipNativeParent::NATIVE_SUCCESS);
    const auto data = printed();
    ASSERT_TRUE(data.has_value());
    ASSERT_EQ(data->sheets.size(), 1);
    // Across at its own offset, along at the start: the tile's stored feed offset is not used.
    lpExpectSheet(data->sheets[0], QRect(50, 0, 30, 20), {{rasters[{2, 2}], {50, 0}}});

    LpPrint unplaced(i_pLayout->getThisDir());
    EXPECT_EQ(unplaced.tilePrint(*i_pEnv, *i_pLayout->getPrintParam(), *view, i_oFilePort, 3, 1),
              AbRipNativeParent::NATIVE_FAILED);
    EXPECT_FALSE(unplaced.i_iError_l.isEmpty());
}

// A tile print the area leaves no dot of (a printer reporting no media width) fails with the
// library's message and sends nothing, for one tile as for all of them; a tile the area cuts
// fails naming it and how much lies outside, unless the layout lets it be cut; a tile printed
// alone wholly beside the area fails naming it, whatever the layout lets. The tiles are 3.0 x
// 2.0 mm, the second column from 5 to 8 mm across.
TEST_F(LocationTilePrintTest, ATileTheAreaLeavesOutOrCutsFailsWithoutOutput)
{
    struct TileCase {
        const char *name;
        double areaScan;
        bool let;
        bool every;  // tileAnywherePrint; otherwise tilePrint of tile (2, 2)
        int error;   // 0: prints
        QString named;
    };
    const QString cut = QStringLiteral(" (1.00 of 3.00 mm across outside the print area)");
    const TileCase cases[] = {
        {"NoMediaWidthOneTile", 0, true, false, 0x2ca, {}},
        {"NoMediaWidthEveryTile", 0, true, true, 0x2ca, {}},
        {"SecondColumnWhollyBesideTheAreaLet", 4, true, false, 0x2cb, QStringLiteral("tile 2,2")},
        {"SecondColumnCut", 7, false, false, 0x2cb, QStringLiteral("tile 2,2") + cut},
        {"SecondColumnCutLet", 7, true, false, 0, {}},
        {"EveryTileWithTheSecondColumnCut", 7, false, true, 0x2cb, cut},
        {"EveryTileWithTheSecondColumnCutLet", 7, true, true, 0, {}},
    };
    for (const TileCase &c : cases) {
        SCOPED_TRACE(c.name);
        ApDirControler::disposeInstance();
        QFile::remove(outPath());
        saveTiled();
        auto *area = dynamic_cast<jobmodel::XmlAreaV *>(i_pLayout->getAreaParam());
        ASSERT_NE(area, nullptr);
        area->setPrintArea(foundation::RectDouble(0, 0, c.areaScan, 200));
        i_pLayout->getLayoutParam()->setClipAccepted(c.let);
        auto view = i_pLayout->createLocationTiles();
        ASSERT_NE(view, nullptr);
        LpPrint print(i_pLayout->getThisDir());
        XmlPrint &prm = *i_pLayout->getPrintParam();
        const int result = c.every ? print.tileAnywherePrint(*i_pEnv, prm, *view, i_oFilePort)
                                   : print.tilePrint(*i_pEnv, prm, *view, i_oFilePort, 2, 2);
        if (c.error == 0) {
            EXPECT_EQ(result, AbRipNativeParent::NATIVE_SUCCESS);
            EXPECT_TRUE(print.i_iError_l.isEmpty()) << print.i_sAdd_l.join(u'|').toStdString();
            EXPECT_TRUE(QFile::exists(outPath()));
            EXPECT_FALSE(print.i_sLog_l.filter(cut.trimmed()).isEmpty())
                << print.i_sLog_l.join(u'|').toStdString();
            continue;
        }
        EXPECT_EQ(result, AbRipNativeParent::NATIVE_FAILED);
        EXPECT_EQ(print.i_iError_l, QList<int>({c.error}));
        if (!c.named.isEmpty()) {
            ASSERT_EQ(print.i_sAdd_l.size(), 1);
            EXPECT_TRUE(print.i_sAdd_l.first().startsWith(QStringLiteral("tile 2,")) &&
                        print.i_sAdd_l.first().endsWith(c.named))
                << print.i_sAdd_l.first().toStdString();
        }
        EXPECT_FALSE(QFile::exists(outPath()));
    }
}


} // namespace
} // namespace kelp::jobstore
