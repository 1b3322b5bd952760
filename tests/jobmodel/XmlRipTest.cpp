/*
 * Tests XmlRip, the job document that holds page lists, ink and plate reports, file names, sizes
 * and times. Most tests change a document through its setters and notify calls, then read it back
 * directly, from a clone or copy, or after a save and load. Tests that need stored data start from
 * one fully filled document, so its values are shared state: expectations and text replacements
 * further down repeat them and must change with them. The rest covers file naming under several
 * locales, concurrent reports, and damaged values met at load.
 */
#include "DamagedDocTestSupport.h"
#include "LayoutDocsTestSupport.h"

#include "foundation/logging/AppStat.h"

#include <gtest/gtest.h>

#include <functional>
#include <thread>
#include <vector>

namespace kelp::jobmodel {
namespace {

using kelp::test::str;
using layoutdocstest::LayoutDocsFixture;

// Adds a ready-filled document to the shared fixture. The builder is static, so lambdas inside the
// tests can call it without capturing the fixture.
class XmlRipTest : public LayoutDocsFixture {
protected:
    // A document with every stored property set to something other than its default.
    static std::unique_ptr<XmlRip> fullDocument()
    {
        // setDefaults must come first: called later, it could put defaults back over the values
        // set below.
        auto rip = std::make_unique<XmlRip>();
        rip->setDefaults();
        // The pages are deliberately out of order, so a save, copy or comparison that sorted them
        // would be noticed; the equality test uses 1, 2, 3 as a different value.
        rip->setPages(QList<int>{1, 3, 2});
        rip->notifyInkUsed(1, 250);
        // A count of zero is still a stored entry. The equality test later raises ink 136 from 0
        // to 1 and expects a difference.
        rip->notifyInkUsed(136, 0);
        rip->notifyPrintPlate(1, 1, true);
        rip->notifyPrintPlate(1, 5, false);
        rip->notifyPrintPlate(3, 2, true);
        rip->setTileNumber(QPoint(2, 3));
        rip->setTimeRIP(1234);
        rip->setTimeEdtSep(5);
        // Six billion milliseconds does not fit in 32 bits, so a narrowing anywhere on the save
        // and load path would change it.
        rip->setTimeCmdPrn(Q_INT64_C(6000000000));
        rip->setTimeRIPnPrn(7);
        rip->setDate(QDateTime::fromMSecsSinceEpoch(Q_INT64_C(1700000000123), Qt::UTC));
        rip->setCmykFileBaseName(QStringLiteral("Page"));
        rip->notifyCmykFileSize(Q_INT64_C(3000000000)); // past 32 bits
        rip->notifyEditedScanSize(7200);
        rip->notifyEditedFeedSize(14400);
        rip->setBinaryFileBaseName(QStringLiteral("Bits"));
        // This is 8589934592, the exact number the damaged-file test looks for in the saved text.
        rip->notifyBinaryFileSize(Q_INT64_C(1) << 33);
        return rip;
    }
};

TEST_F(XmlRipTest, NewDocumentByNameHoldsTheDefaults)
{
    std::unique_ptr<XmlRip> rip = newDocument<XmlRip>("XmlRip");
    ASSERT_NE(rip, nullptr);
    EXPECT_EQ(str(rip->get_VERSION()), "1.01");
    EXPECT_EQ(rip->getTimeRIP(), 0);
    EXPECT_EQ(rip->getTimeEdtSep(), 0);
    EXPECT_EQ(rip->getTimeCmdPrn(), 0);
    EXPECT_EQ(rip->getTimeRIPnPrn(), 0);
    EXPECT_EQ(rip->getCmykFileSize(), 0);
    EXPECT_EQ(rip->getBinaryFileSize(), 0);
    EXPECT_EQ(rip->getEditedSize(), QSize(0, 0));
    EXPECT_EQ(str(rip->getCmykFileBaseName()), "Rip");
    EXPECT_EQ(str(rip->getBinaryFileBaseName()), "Rip");
    // Sizes and times default to zero and base names to Rip, but these five properties start with
    // no value at all, which is distinct from an empty list or map.
    EXPECT_FALSE(rip->getPages().has_value());
    EXPECT_FALSE(rip->getInkUsed().has_value());
    EXPECT_FALSE(rip->getPrintPlate().has_value());
    EXPECT_FALSE(rip->getTileNumber().has_value());
    EXPECT_FALSE(rip->getDate().has_value());
}

TEST_F(XmlRipTest, FileNamesOfTilesAndPages)
{
    // The core description lives in a process-wide singleton. The guard reads the old value when
    // it is constructed, before the line below replaces it, and its destructor puts it back on any
    // exit, so other tests do not see Orb.
    struct CoreGuard {
        QString sPrevious = foundation::AppStat::getInstance().getCoreDesc();
        ~CoreGuard() { foundation::AppStat::getInstance().setCoreDesc(sPrevious); }
    } core;
    foundation::AppStat::getInstance().setCoreDesc(QStringLiteral("Orb"));
    XmlRip rip;
    rip.setDefaults();
    rip.setTileNumber(QPoint(12, 3));
    XmlRip small;
    small.setDefaults();
    small.setTileNumber(QPoint(1, 3));
    small.setBinaryFileBaseName(QStringLiteral("Sep"));
    struct Case {
        const char *name;
        std::function<QString()> make;
        const char *expected;
    };
    // setDefaults is not called here, so the Rip names expected below cannot come from defaults
    // set by that call.
    XmlRip hostile;
    hostile.setCmykFileBaseName(QStringLiteral("../../Env/AppEnv"));
    hostile.setBinaryFileBaseName(QStringLiteral("a\\b"));
    // Tile numbers are padded to two digits and page numbers to three, but these are minimum
    // widths: 3 gives 03 while 100 stays 100, and page 12 gives 012 while page 1000 stays 1000.
    // Tile data files always begin with Tile, even when a base name such as Sep is set. The
    // lambdas hold references to the documents above, which must outlive the table.
    const Case cases[] = {
        {"TileDocumentTwoDigits", [] { return XmlRip::getFileName(12, 3); }, "TileInfo_12_03.xml"},
        {"TileDocumentPadded", [] { return XmlRip::getFileName(1, 3); }, "TileInfo_01_03.xml"},
        {"TileDocumentThreeDigits", [] { return XmlRip::getFileName(100, 1); },
         "TileInfo_100_01.xml"},
        {"PageCmyk", [&] { return rip.queryCmykFileName(1); }, "Rip_001.cmyk"},
        {"PageBinaryPastPadding", [&] { return rip.queryBinaryFileName(1000); }, "Rip_1000.bin"},
        {"PageUsesItsBaseName", [&] { return small.queryBinaryFileName(12); }, "Sep_012.bin"},
        {"TileCmyk", [&] { return rip.queryTileCmykFileName(); }, "Tile_12_03.cmyk"},
        {"TileCmykPadded", [&] { return small.queryTileCmykFileName(); }, "Tile_01_03.cmyk"},
        {"TileIgnoresBaseName", [&] { return small.queryTileBinaryFileName(); }, "Tile_01_03.bin"},
        {"BaseNameLeavingTheFolderIsReplaced", [&] { return hostile.queryCmykFileName(2); },
         "Rip_002.cmyk"},
        {"BaseNameWithBackslashIsReplaced", [&] { return hostile.queryBinaryFileName(2); },
         "Rip_002.bin"},
        {"EngineLog", [&] { return rip.queryCpsiLogFileName(); }, "Orb_RIP.log"},
    };
    // File names stay the same whatever language the operator runs in.
    for (const QLocale &locale :
         {QLocale(QLocale::English, QLocale::UnitedStates),
          QLocale(QLocale::Arabic, QLocale::Egypt), QLocale(QLocale::German, QLocale::Germany)}) {
        kelp::test::ScopedDefaultLocale scoped(locale);
        // Each name is built inside the loop, not when the table is made, so its digits are
        // formatted anew under every locale.
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.name) + " in " + str(locale.name()));
            EXPECT_EQ(str(c.make()), c.expected);
        }
    }
}

TEST_F(XmlRipTest, EngineReportsFillTheDocument)
{
    XmlRip rip;
    // Scan is the width and feed the height. They are reported separately, so feed alone gives 0
    // by 500, and the scan report that follows must keep the 500.
    rip.notifyEditedFeedSize(500);
    EXPECT_EQ(rip.getEditedSize(), QSize(0, 500));
    rip.notifyEditedScanSize(300);
    EXPECT_EQ(rip.getEditedSize(), QSize(300, 500));
    EXPECT_EQ(rip.queryEditedScanSize(), 300);
    EXPECT_EQ(rip.queryEditedFeedSize(), 500);

    rip.notifyPrintPlate(2, 5, false);
    EXPECT_EQ(rip.getPrintPlate(), (XmlRip::PagePlateMap{{2, {{5, false}}}}));
    EXPECT_FALSE(rip.getPagePrintPlate(1).has_value());
    // A second plate for page 2 joins the first instead of replacing the page's map. Page 1 still
    // has no entry, which the getter shows as no value, not as an empty map.
    rip.notifyPrintPlate(2, 1, true);
    EXPECT_EQ(rip.getPagePrintPlate(2), (XmlRip::PlateMap{{1, true}, {5, false}}));

    rip.notifyInkUsed(3, 10);
    rip.notifyInkUsed(3, 12); // a later report for the same ink replaces the earlier
    rip.notifyInkUsed(1, 7);
    EXPECT_EQ(rip.getInkUsed(), (XmlRip::InkMap{{1, 7}, {3, 12}}));

    rip.notifyCmykFileSize(Q_INT64_C(5000000000));
    EXPECT_EQ(rip.queryCmykFileSize(), Q_INT64_C(5000000000));
}

TEST_F(XmlRipTest, QueriesOfAbsentValuesAnswerZero)
{
    XmlRip rip; // as the decoder makes it: nothing set
    EXPECT_EQ(rip.queryTileScanNumber(), 0);
    EXPECT_EQ(rip.queryTileFeedNumber(), 0);
    EXPECT_EQ(rip.queryEditedScanSize(), 0);
    EXPECT_EQ(rip.queryCmykFileSize(), 0);
    EXPECT_EQ(rip.queryBinaryFileSize(), 0);
    EXPECT_FALSE(rip.queryPages().has_value());
}

TEST_F(XmlRipTest, ResetsForgetOnlyWhatTheyOwn)
{
    // Starting from a full document matters: on a new one the cleared values would already be zero
    // or absent and the checks would prove nothing.
    std::unique_ptr<XmlRip> rip = fullDocument();
    rip->clearRippedInfo();
    EXPECT_EQ(rip->getCmykFileSize(), 0);
    EXPECT_EQ(rip->getBinaryFileSize(), 0);
    EXPECT_EQ(rip->getEditedSize(), QSize(0, 0));
    EXPECT_FALSE(rip->getInkUsed().has_value());
    EXPECT_FALSE(rip->getPrintPlate().has_value());
    // What was set for the job rather than measured from its output survives: pages, tile number,
    // times, date and base name.
    EXPECT_EQ(rip->getPages(), (QList<int>{1, 3, 2}));
    EXPECT_EQ(rip->getTileNumber(), QPoint(2, 3));
    EXPECT_EQ(rip->getTimeRIP(), 1234);
    EXPECT_TRUE(rip->getDate().has_value());
    EXPECT_EQ(str(rip->getCmykFileBaseName()), "Page");

    // A second document is needed because the first has already been cleared. This reset goes
    // further, dropping the times and the date too, yet it still keeps the pages.
    std::unique_ptr<XmlRip> changed = fullDocument();
    changed->resetForPrinterChange();
    EXPECT_EQ(changed->getCmykFileSize(), 0);
    EXPECT_FALSE(changed->getInkUsed().has_value());
    for (const auto &time : {changed->getTimeRIP(), changed->getTimeEdtSep(),
                             changed->getTimeCmdPrn(), changed->getTimeRIPnPrn()})
        EXPECT_EQ(time, 0);
    EXPECT_FALSE(changed->getDate().has_value());
    EXPECT_EQ(changed->getPages(), (QList<int>{1, 3, 2}));
}

TEST_F(XmlRipTest, SaveAndLoadGiveAnEqualDocument)
{
    const QString file = jobPath(QString::fromLatin1(XmlRip::MY_FILE_NAME));
    enum Kind { New, Full, Large };
    // All three rounds write to the same path, so the later ones also save over an existing file.
    for (const Kind kind : {New, Full, Large}) {
        SCOPED_TRACE(kind == New ? "new document" : kind == Full ? "every property set" : "large");
        std::unique_ptr<XmlRip> rip = kind == New ? newDocument<XmlRip>("XmlRip") : fullDocument();
        // A long job's page lists: well past the 4 MiB of a settings document, well within what
        // a job of many pages writes.
        if (kind == Large)
            for (int page = 1; page <= 12000; ++page)
                for (int ink = 1; ink <= 8; ++ink)
                    rip->notifyPrintPlate(page, ink, (page + ink) % 3 != 0);
        ASSERT_TRUE(rip->saveProperty(file));
        // The loops above report 12000 pages with 8 inks each, 96000 entries. Checking for more
        // than 8 MiB on disk proves that the load below really handles a large file; a more
        // compact format would need more pages here.
        if (kind == Large) {
            EXPECT_GT(QFileInfo(file).size(), qint64(8) << 20);
        }
        std::unique_ptr<XmlRip> loaded = load<XmlRip>(file);
        ASSERT_NE(loaded, nullptr);
        EXPECT_TRUE(loaded->equals(rip.get()));
        // Plates, date and version are also compared directly, so the result does not rest on
        // equals alone.
        EXPECT_EQ(loaded->getPrintPlate(), rip->getPrintPlate());
        EXPECT_EQ(loaded->getDate(), rip->getDate());
        EXPECT_EQ(str(loaded->get_VERSION()), "1.01");
    }
    EXPECT_TRUE(i_oPresenter.messages().isEmpty());
}

TEST_F(XmlRipTest, EqualsSeesEveryStoredProperty)
{
    const std::unique_ptr<XmlRip> base = fullDocument();
    struct Change {
        const char *name;
        std::function<void(XmlRip &)> apply;
        bool stillEqual;
    };
    // Each change must move a value away from the one in the full document, or the case would test
    // nothing. The first entry is the exception: Page and PAGE count as equal, since base names
    // compare without regard to case.
    const Change changes[] = {
        {"BaseNameCaseOnly", [](XmlRip &r) { r.setCmykFileBaseName(QStringLiteral("PAGE")); },
         true},
        {"Pages",
         [](XmlRip &r) {
             r.setPages(QList<int>{1, 2, 3});
         },
         false},
        {"PagesAbsent", [](XmlRip &r) { r.setPages(std::nullopt); }, false},
        {"CmykBaseName", [](XmlRip &r) { r.setCmykFileBaseName(QStringLiteral("Other")); }, false},
        {"BinaryBaseName", [](XmlRip &r) { r.setBinaryFileBaseName(QString()); }, false},
        {"TileNumber", [](XmlRip &r) { r.setTileNumber(QPoint(3, 2)); }, false},
        {"TimeRIP", [](XmlRip &r) { r.setTimeRIP(1); }, false},
        {"TimeEdtSep", [](XmlRip &r) { r.setTimeEdtSep(1); }, false},
        {"TimeCmdPrn", [](XmlRip &r) { r.setTimeCmdPrn(1); }, false},
        {"TimeRIPnPrn", [](XmlRip &r) { r.setTimeRIPnPrn(1); }, false},
        {"Date", [](XmlRip &r) { r.setDate(std::nullopt); }, false},
        {"CmykSize", [](XmlRip &r) { r.notifyCmykFileSize(1); }, false},
        {"BinarySize", [](XmlRip &r) { r.notifyBinaryFileSize(1); }, false},
        {"EditedSize", [](XmlRip &r) { r.notifyEditedFeedSize(1); }, false},
        {"InkUsed", [](XmlRip &r) { r.notifyInkUsed(136, 1); }, false},
        {"PrintPlate", [](XmlRip &r) { r.notifyPrintPlate(3, 2, false); }, false},
    };
    for (const Change &c : changes) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<settings::AbXmlProperty> other = base->clone();
        // Proves that the fresh clone starts out equal, so a difference found afterwards can only
        // come from the one change applied.
        ASSERT_TRUE(other->equals(base.get()));
        c.apply(static_cast<XmlRip &>(*other));
        EXPECT_EQ(other->equals(base.get()), c.stillEqual);
        // Asked from both sides, because a comparison that looks only at one document's entries
        // could answer differently when reversed.
        EXPECT_EQ(base->equals(other.get()), c.stillEqual);
    }
}

TEST_F(XmlRipTest, CloneAndCopyHandOutIndependentValues)
{
    const std::unique_ptr<XmlRip> base = fullDocument();
    std::unique_ptr<settings::AbXmlProperty> cloned = base->clone();
    static_cast<XmlRip &>(*cloned).notifyInkUsed(99, 1);
    static_cast<XmlRip &>(*cloned).notifyPrintPlate(1, 1, false);
    EXPECT_FALSE(base->getInkUsed()->contains(99));
    // The clone's plate was turned to false while the base must still hold true, which shows that
    // the nested per-page maps are not shared either.
    EXPECT_TRUE(base->getPagePrintPlate(1)->at(1));

    XmlRip target;
    base->copy(&target);
    EXPECT_TRUE(target.equals(base.get()));
    target.notifyInkUsed(98, 1);
    EXPECT_FALSE(base->getInkUsed()->contains(98));

    // Copying into a document of another type is refused with an exception.
    XmlLayout other;
    EXPECT_THROW(base->copy(&other), std::logic_error);
}

TEST_F(XmlRipTest, ReportsFromSeveralWorkersAreAllKept)
{
    XmlRip rip;
    constexpr int workers = 4;
    constexpr int reports = 500;
    std::vector<std::thread> threads;
    for (int w = 0; w < workers; ++w) {
        // The worker number is captured by value because the loop changes it; the document is
        // captured by reference and stays alive until the joins below.
        threads.emplace_back([&rip, w] {
            for (int i = 0; i < reports; ++i) {
                // Ink keys never collide: worker 0 writes 0 to 499 and worker 3 writes 1500 to
                // 1999, 2000 in all. Page keys collide on purpose, as all four workers add their
                // own plate to the same page, so an unguarded read and write back would lose
                // entries.
                rip.notifyInkUsed(w * reports + i, i);
                rip.notifyPrintPlate(i, w, true);
            }
        });
    }
    // Every thread must be joined before the totals are read, and before a joinable thread object
    // is destroyed, which would end the program.
    for (std::thread &t : threads)
        t.join();
    EXPECT_EQ(rip.getInkUsed()->size(), std::size_t(workers * reports));
    EXPECT_EQ(rip.getPagePrintPlate(reports - 1)->size(), std::size_t(workers));
}

// What no sound RIP document holds is refused at load: the sound backup takes the file's place,
// or the value takes its default, with a message.
TEST_F(XmlRipTest, DamagedValuesAreRefusedAtLoad)
{
    using Case = damagetest::DamageCase<XmlRip>;
    const auto noPages = [](const XmlRip &r) { return !r.getPages(); };
    // Builds 256 entries for inks 0 to 255. The full document already holds inks 1 and 136, so the
    // lengthened list has more entries than distinct inks.
    QString manyInks;
    for (int ink = 0; ink < 256; ++ink)
        manyInks += QStringLiteral("<void method=\"put\"><int>%1</int><int>1</int></void>").arg(ink);
    // Each case names a property, the text to find in it, the damaged text to put there and a
    // check on the loaded result. The searched text must match how the full document is written: 3
    // occurs in both its pages and its tile number, and 7200 is its scan size. Properties without
    // a default end up absent, while the others return to zero or Rip.
    const std::vector<Case> cases{
        {"PageZero", "pages", QStringLiteral("<int>3</int>"), QStringLiteral("<int>0</int>"),
         noPages},
        {"PageInExponentForm", "pages", QStringLiteral("<int>3</int>"),
         QStringLiteral("<int>1e9</int>"), noPages},
        {"PagePastTheMost", "pages", QStringLiteral("<int>3</int>"),
         QStringLiteral("<int>2000000000</int>"), noPages},
        {"InkListTooLong", "inkUsed", QStringLiteral("<void method=\"put\">"),
         manyInks + QStringLiteral("<void method=\"put\">"),
         [](const XmlRip &r) { return !r.getInkUsed(); }},
        {"TileNumberNegative", "tileNumber", QStringLiteral("<int>3</int>"),
         QStringLiteral("<int>-3</int>"), [](const XmlRip &r) { return !r.getTileNumber(); }},
        {"EditedSizeNegative", "editedSize", QStringLiteral("<int>7200</int>"),
         QStringLiteral("<int>-7200</int>"),
         [](const XmlRip &r) { return r.getEditedSize() == QSize(0, 0); }},
        {"BaseNameTooLong", "cmykFileBaseName", QStringLiteral("<string>Page</string>"),
         QStringLiteral("<string>%1</string>").arg(QString(256, QLatin1Char('n'))),
         [](const XmlRip &r) { return r.getCmykFileBaseName() == QLatin1String("Rip"); }},
        {"FileSizeNegative", "binaryFileSize", QStringLiteral("<long>8589934592</long>"),
         QStringLiteral("<long>-1</long>"), [](const XmlRip &r) { return r.getBinaryFileSize() == 0; }},
    };
    damagetest::expectRefusedAtLoad<XmlRip>(
        jobPath(QStringLiteral("RipInfo.xml")), [] { return fullDocument(); },
        [](const QString &path) { return load<XmlRip>(path); }, i_oPresenter, cases);
}

} // namespace
} // namespace kelp::jobmodel
