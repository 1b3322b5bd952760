/*
 * Checks how a spool document behaves from creation through engine reports, saving, loading,
 * upgrading, comparing and copying. Tests build a document in memory or write one into the job
 * folder, then compare getters, derived names and sizes, or file bytes with literal expectations.
 * Round-trip, copy and damage tests share one filled document, so its literals are part of their
 * expectations. Table-driven tests often reuse one job file path from case to case, so the order
 * of write, save and load inside each pass matters.
 */
#include "DamagedDocTestSupport.h"
#include "SpoolDocTestSupport.h"

#include "foundation/logging/AppStat.h"
#include "foundation/values/DimDouble.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <limits>
#include <thread>
#include <stdexcept>

namespace kelp::jobmodel {
namespace {

using settings::textproptest::readBytes;
using settings::textproptest::writeBytes;
using spooltest::SpoolDocFixture;

// Adds two builders to the shared spool fixture. Both are static and keep no state, so captureless
// lambdas in the case tables can call them and still convert to plain function pointers.
class XmlSpoolTest : public SpoolDocFixture {
protected:
    // Gives a document whose other values are defaults and whose core index is set. The tests
    // below use 1 for the orb core and 0 for another one, which changes page numbering and the
    // size used for millimetres.
    static std::unique_ptr<XmlSpool> spooled(int core)
    {
        auto s = newDocument<XmlSpool>("XmlSpool");
        s->setSpooled(core);
        return s;
    }

    // Every stored property away from its default.
    static void fill(XmlSpool &s)
    {
        // These literals are relied on elsewhere: the copy test expects the 428 by 300 preview and
        // this date, and the damage table searches the saved text for 720.0, 360.5, 7, 1, 428 and
        // Pv. Change them together.
        s.setFormat(QStringLiteral("EPS"));
        // The ampersand and angle brackets have to be escaped in XML, so a round trip also covers
        // the escaping of text.
        s.notifyTitle(QStringLiteral("Banner & <co>"));
        s.setDscTitle(QStringLiteral("banner.eps"));
        s.setDscCreater(QStringLiteral("Draw 9"));
        s.setClientType(2);
        s.setOsxAppType(1);
        s.setSpooled(1);
        s.setSpoolFileSize(qint64(123456));
        // The 123 milliseconds at the end would be lost if the date were stored in whole seconds,
        // and the equality checks after loading would then fail.
        s.setDate(QDateTime::fromMSecsSinceEpoch(1700000000123LL, Qt::UTC));
        s.notifyResolutions(720.0, 360.5);
        s.notifyPages(7);
        s.notifyPaperSizes(8419, 11906);
        s.notifyPreviewSizes(428, 300);
        s.notifyBmfFileBase(QStringLiteral("bmf"));
        s.setPreviewFileBaseName(QStringLiteral("Pv"));
        s.setThumbnailFileBaseName(QStringLiteral("Th"));
        s.setPreSeparationFileBaseName(QStringLiteral("Ps"));
        s.setRgbVector(true);
        // False is a stored value here, distinct from the absent flag of a new document.
        s.setRgbRaster(false);
        s.setCmykVector(true);
        s.setCmykRaster(true);
        s.setGrayVector(false);
        s.setGrayRaster(true);
        s.setTimeAnalyze(11);
        // Five billion does not fit in 32 bits, so narrowing anywhere between the setter, the file
        // and the getter would show.
        s.setTimePreRIP(5000000000LL);
        s.setTimeJpeg(33);
        s.setJobMemo(QStringLiteral("second run"));
    }
};

// Restores the engine core name of the application state.
class CoreGuard {
public:
    // The old name is read in the initializer list, before the body replaces it. The application
    // state is one shared instance, so without the destructor's restore the new name would leak
    // into later tests, also when an assertion leaves the test early.
    explicit CoreGuard(const QString &core)
        : i_sPrevious(foundation::AppStat::getInstance().getCoreDesc())
    {
        foundation::AppStat::getInstance().setCoreDesc(core);
    }
    ~CoreGuard() { foundation::AppStat::getInstance().setCoreDesc(i_sPrevious); }

private:
    QString i_sPrevious;
};

// Pins the values that a document has before anything is reported, including which properties are
// absent rather than zero.
TEST_F(XmlSpoolTest, NewDocumentHoldsTheDefaults)
{
    auto s = newDocument<XmlSpool>("XmlSpool");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->get_VERSION(), QStringLiteral("1.05"));
    EXPECT_EQ(s->getPages(), 1);
    EXPECT_EQ(s->getPaperSize(), QSize(1, 1));
    EXPECT_EQ(s->getPreviewSize(), QSize(1, 1));
    EXPECT_EQ(s->getScanDpi(), 0.0);
    EXPECT_EQ(s->getFeedDpi(), 0.0);
    EXPECT_EQ(s->getTimeAnalyze(), 0);
    EXPECT_EQ(s->getTimePreRIP(), 0);
    EXPECT_EQ(s->getTimeJpeg(), 0);
    EXPECT_EQ(s->getClientType(), 0);
    EXPECT_EQ(s->getOsxAppType(), 0);
    EXPECT_EQ(s->getSpoolFileSize(), 0);
    EXPECT_EQ(s->getBmfFileBaseName(), QStringLiteral("page"));
    EXPECT_EQ(s->getPreviewFileBaseName(), QStringLiteral("Preview"));
    EXPECT_EQ(s->getThumbnailFileBaseName(), QStringLiteral("Thumbnail"));
    EXPECT_EQ(s->getPreSeparationFileBaseName(), QStringLiteral("PreSep"));
    // Text properties start as empty strings, not null ones. QString treats the two as equal in
    // comparisons, so null and empty are checked separately.
    for (const QString &text : {s->getFormat(), s->getTitle(), s->getDscTitle(),
                                s->getDscCreater(), s->getJobMemo()}) {
        EXPECT_FALSE(text.isNull());
        EXPECT_TRUE(text.isEmpty());
    }
    // The core index, date and flags are optionals, so these checks test presence and not value: a
    // core index of 0 would count as set and fail here.
    EXPECT_FALSE(s->getSpooled());
    EXPECT_FALSE(s->getDate());
    for (const auto &flag : {s->getRgbVector(), s->getRgbRaster(), s->getCmykVector(),
                             s->getCmykRaster(), s->getGrayVector(), s->getGrayRaster()})
        EXPECT_FALSE(flag.has_value());
    // The query form turns an absent flag into a plain false, while the getter above reports that
    // it is absent.
    EXPECT_FALSE(s->queryRgbVector());
    EXPECT_FALSE(s->queryGrayRaster());
    EXPECT_EQ(XmlSpool::getFileName(), QStringLiteral("SpoolInfo.xml"));
}

// Runs save and load for a document at its defaults, a full one, and one whose optional values
// were set and then taken away.
TEST_F(XmlSpoolTest, SaveAndLoadGiveAnEqualDocument)
{
    const struct {
        const char *name;
        void (*change)(XmlSpool &);
    } cases[] = {
        {"defaults", [](XmlSpool &) {}},
        {"every property set", [](XmlSpool &s) { fill(s); }},
        {"flags and memo absent again",
         [](XmlSpool &s) {
             fill(s);
             // Clearing after filling shows that a value can return to absent: the loaded copy
             // must not bring back the earlier true, memo or date.
             s.setRgbVector(std::nullopt);
             s.setJobMemo(QString());
             s.setDate(std::nullopt);
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto s = newDocument<XmlSpool>("XmlSpool");
        c.change(*s);
        const QString path = jobFile(XmlSpool::getFileName());
        ASSERT_TRUE(s->saveProperty(path));
        auto back = load<XmlSpool>(path);
        ASSERT_TRUE(back);
        // Equality is asked from both sides, so a comparison that looks at a property in one
        // direction cannot pass. The getters that follow repeat some values directly and do not
        // lean on equals.
        EXPECT_TRUE(back->equals(s.get()));
        EXPECT_TRUE(s->equals(back.get()));
        EXPECT_EQ(back->getPaperSize(), s->getPaperSize());
        EXPECT_EQ(back->getPreviewSize(), s->getPreviewSize());
        EXPECT_EQ(back->getDate(), s->getDate());
        EXPECT_EQ(back->getTimePreRIP(), s->getTimePreRIP());
        EXPECT_EQ(back->getCmykRaster(), s->getCmykRaster());
        // After a save the backup holds the same bytes as the document itself, which is what lets
        // a load fall back on it without losing the latest save.
        EXPECT_EQ(readBytes(path), readBytes(path + QStringLiteral(".bak")));
    }
}

TEST_F(XmlSpoolTest, JavaWrittenDocumentReadsBackWithItsValues)
{
    const QString path = jobFile(XmlSpool::getFileName());
    // The fixture is copied into the job folder because the test later saves over the file it
    // loaded; the fixture must stay unchanged to serve as the expected bytes.
    writeBytes(path, readBytes(test::fixturePath(QStringLiteral("jobmodel/SpoolInfo.xml"))));
    auto s = load<XmlSpool>(path);
    ASSERT_TRUE(s);
    // Right values are not enough: a load that recovered from a problem could still produce them,
    // so neither a presenter message nor a logged exception may appear.
    EXPECT_TRUE(i_oPresenter.messages().isEmpty());
    EXPECT_TRUE(i_pLog->linesStartingWith(QStringLiteral("EXCEPTION")).isEmpty())
        << i_pLog->lines().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(s->get_VERSION(), QStringLiteral("1.05"));
    EXPECT_EQ(s->getFormat(), QStringLiteral("PDF"));
    EXPECT_EQ(s->queryFormat(), XmlSpool::FORMAT_PDF);
    EXPECT_EQ(s->getTitle(), QString::fromUtf8("Poster A0 \xe6\x97\xa5\xe6\x9c\xac"));
    EXPECT_EQ(s->getDscTitle(), QStringLiteral("poster.ps"));
    EXPECT_EQ(s->getDscCreater(), QStringLiteral("Creator <7> & \"q\""));
    EXPECT_EQ(s->getJobMemo(), QStringLiteral("memo"));
    EXPECT_EQ(s->getClientType(), 3);
    EXPECT_EQ(s->getOsxAppType(), 1);
    EXPECT_EQ(s->getSpooled(), 1);
    // The largest int is the top of the stored range, and must come back without wrapping or being
    // refused.
    EXPECT_EQ(s->getSpoolFileSize(), std::numeric_limits<int>::max());
    EXPECT_EQ(s->getPages(), 12);
    EXPECT_EQ(s->getDate(), QDateTime::fromMSecsSinceEpoch(1700000000123LL, Qt::UTC));
    EXPECT_EQ(s->getScanDpi(), 720.0);
    EXPECT_EQ(s->getFeedDpi(), 360.5);
    EXPECT_EQ(s->getRgbVector(), true);
    EXPECT_EQ(s->getRgbRaster(), false);
    EXPECT_EQ(s->getCmykVector(), true);
    EXPECT_EQ(s->getCmykRaster(), false);
    EXPECT_EQ(s->getGrayVector(), false);
    EXPECT_EQ(s->getGrayRaster(), true);
    EXPECT_EQ(s->getTimeAnalyze(), 1234);
    EXPECT_EQ(s->getTimePreRIP(), 5000000000LL);
    EXPECT_EQ(s->getTimeJpeg(), 0);
    EXPECT_EQ(s->getPreviewFileBaseName(), QStringLiteral("Preview"));

    // Written again, the document is the one Java wrote, byte for byte but the Java version.
    ASSERT_TRUE(s->saveProperty(path));
    // The whole file is compared, so a change in element order, indentation, number form or
    // escaping fails here even when the values still read back correctly.
    EXPECT_EQ(readBytes(path), readBytes(test::fixturePath(QStringLiteral("jobmodel/SpoolInfo.xml"))));
}

// Both sizes must survive a load and keep their written form: equal values alone would pass with a
// different XML layout, so the rewritten file is also compared with the fixture.
TEST_F(XmlSpoolTest, JavaWrittenSizesReadBackAndAreWrittenInJavasForm)
{
    const QString fixture = test::fixturePath(QStringLiteral("jobmodel/SpoolInfoSizes.xml"));
    const QString path = jobFile(XmlSpool::getFileName());
    writeBytes(path, readBytes(fixture));
    auto s = load<XmlSpool>(path);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->getPaperSize(), QSize(8419, 11906));
    EXPECT_EQ(s->getPreviewSize(), QSize(720, 360));
    ASSERT_TRUE(s->saveProperty(path));
    EXPECT_EQ(readBytes(path), readBytes(fixture));
}

TEST_F(XmlSpoolTest, OldVersionsUpgradeTheCoreIndex)
{
    // Versions before 1.03 get core index 0 whatever the file says: 1.02 with a stored 1 yields 0.
    // From 1.03 a stored 1 is kept, and in 1.04 a missing element stays absent instead of turning
    // into 0.
    const struct {
        const char *version;
        const char *spooled; // element written, or null for none
        std::optional<int> expected;
    } cases[] = {
        {"1.00", nullptr, 0},
        {"1.02", "1", 0},
        {"1.03", "1", 1},
        {"1.04", nullptr, std::nullopt},
        {"1.04", "1", 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.version) + " spooled " + (c.spooled ? c.spooled : "absent"));
        const QString element =
            c.spooled ? QStringLiteral("  <void property=\"spooled\">\n   <int>%1</int>\n  </void>\n")
                            .arg(QString::fromLatin1(c.spooled))
                      : QString();
        const QString path = jobFile(XmlSpool::getFileName());
        writeBytes(path, documentOf(XmlSpool::JAVA_NAME, QString::fromLatin1(c.version), element));
        // Passes share one path, so a backup left by the previous version must go before the load,
        // or it could stand beside a file it does not belong to. On the first pass there may be
        // none, and the result of the removal is ignored.
        QFile::remove(path + QStringLiteral(".bak"));
        auto s = load<XmlSpool>(path);
        ASSERT_TRUE(s);
        EXPECT_EQ(s->getSpooled(), c.expected);
        EXPECT_EQ(s->get_VERSION(), QStringLiteral("1.05"));
        EXPECT_EQ(s->getPreVersion(), QString::fromLatin1(c.version));
        // Properties of later versions arrive through the defaults, and the upgrade is saved.
        EXPECT_EQ(s->getPages(), 1);
        EXPECT_EQ(s->getPreviewFileBaseName(), QStringLiteral("Preview"));
        // The second load reads what the first one saved. It must find version 1.05 and the same
        // core index, so the upgrade has reached the disk and is not applied again with another
        // result.
        auto again = load<XmlSpool>(path);
        ASSERT_TRUE(again);
        EXPECT_EQ(again->get_VERSION(), QStringLiteral("1.05"));
        EXPECT_EQ(again->getSpooled(), c.expected);
    }
}

TEST_F(XmlSpoolTest, FormatCodesFollowTheFormatText)
{
    // The match is exact: lower case "ps" and "PS " with a trailing space give 0, as do empty and
    // unknown texts.
    const struct {
        const char *format;
        int code;
    } cases[] = {{"PS", 1},   {"EPS", 2}, {"PDF", 3}, {"TIFF", 4}, {"BMP", 5},
                 {"JPEG", 6}, {"HPGL", 7}, {"VQX", 8}, {"", 0},     {"?", 0},
                 {"ps", 0},   {"PS ", 0}};
    auto s = newDocument<XmlSpool>("XmlSpool");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.format);
        s->notifyFormat(QString::fromLatin1(c.format));
        EXPECT_EQ(s->queryFormat(), c.code);
    }
    // A null string, set through the plain setter, must give the same code as the empty text
    // reported in the table.
    s->setFormat(QString());
    EXPECT_EQ(s->queryFormat(), 0);
}

TEST_F(XmlSpoolTest, PageFileNamesCountFromZeroForTheOrbCore)
{
    // For the orb core, preview and thumbnail numbers are the page minus one: page 12 gives 011
    // and page 1001 gives 1000. Separation and CMYK names keep the page number even there, so page
    // 2 gives 002. Three digits is a minimum width, and 1234 is written in full.
    auto orb = spooled(1);
    auto other = spooled(0);
    const struct {
        const char *name;
        QString actual;
        const char *expected;
    } cases[] = {
        {"jpeg 1, orb", orb->queryJpegFileName(1), "Preview_000.jpeg"},
        {"thumbnail 12, orb", orb->queryThumbnailFileName(12), "Thumbnail_011.jpeg"},
        {"jpeg 1001, orb", orb->queryJpegFileName(1001), "Preview_1000.jpeg"},
        {"jpeg 1, other core", other->queryJpegFileName(1), "Preview_001.jpeg"},
        {"thumbnail 999, other core", other->queryThumbnailFileName(999), "Thumbnail_999.jpeg"},
        {"separation jpeg", orb->querySeparationJpegFileName(2), "S_Preview_002.jpeg"},
        {"separation thumbnail", orb->querySeparationThumbnailFileName(4),
         "S_Thumbnail_004.jpeg"},
        {"cmyk c", orb->queryCmykFileNameC(1), "Preview_001.c"},
        {"cmyk m", orb->queryCmykFileNameM(1), "Preview_001.m"},
        {"cmyk y", orb->queryCmykFileNameY(10), "Preview_010.y"},
        {"cmyk k", orb->queryCmykFileNameK(1234), "Preview_1234.k"},
        {"pre-separation c", orb->queryPreCmykFileNameC(3), "PreSep_003.c"},
        {"pre-separation k", orb->queryPreCmykFileNameK(3), "PreSep_003.k"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.actual, QString::fromLatin1(c.expected));
    }
    // Names are built from the current base at each call, so a changed base shows at once; page 2
    // still becomes 001 for the orb core.
    orb->setPreviewFileBaseName(QStringLiteral("Other"));
    EXPECT_EQ(orb->queryJpegFileName(2), QStringLiteral("Other_001.jpeg"));
    // The raster page base is fixed whatever the engine reported.
    orb->notifyBmfFileBase(QStringLiteral("bmf"));
    EXPECT_EQ(orb->getBmfFileBaseName(), QStringLiteral("bmf"));
    EXPECT_EQ(orb->queryBmfFileBase(), QStringLiteral("page"));
}

// Millimetres are dots divided by resolution times 25.4. With the orb core the preview supplies
// the dots: 720 / 72 * 25.4 = 254 across and 360 / 36 * 25.4 = 254 along the feed.
TEST_F(XmlSpoolTest, PaperSizeInMillimetresUsesThePreviewForTheOrbCore)
{
    auto s = spooled(1);
    s->notifyPreviewSizes(720, 360);
    s->notifyPaperSizes(1440, 1440);
    s->notifyResolutions(72.0, 36.0);
    foundation::DimDouble mm = s->queryPaperSizeMm();
    EXPECT_DOUBLE_EQ(mm.getWidth(), 254.0);
    EXPECT_DOUBLE_EQ(mm.getHeight(), 254.0);
    EXPECT_DOUBLE_EQ(s->queryPaperScanMm(), 254.0);
    EXPECT_DOUBLE_EQ(s->queryPaperFeedMm(), 254.0);
    // The dot queries still return the stored numbers; the choice between preview and paper
    // affects the millimetre results.
    EXPECT_EQ(s->queryPreviewScan(), 720);
    EXPECT_EQ(s->queryPaperFeed(), 1440);

    // With another core the paper size supplies the dots: 1440 / 72 * 25.4 = 508 and 1440 / 36 *
    // 25.4 = 1016. Nothing else is set again, so the result follows the core index at the time of
    // the call.
    s->setSpooled(0);
    EXPECT_DOUBLE_EQ(s->queryPaperScanMm(), 508.0);
    EXPECT_DOUBLE_EQ(s->queryPaperFeedMm(), 1016.0);
}

TEST_F(XmlSpoolTest, ReportsStoreWhatTheEngineSaid)
{
    // Must stay in scope to the end of the test, because the log file name in the last check takes
    // its prefix from this core name.
    CoreGuard core(QStringLiteral("Orb"));
    auto s = newDocument<XmlSpool>("XmlSpool");
    s->notifyPages(3);
    s->notifyClientType(2);
    s->notifyResolutions(600.0, 300.0);
    // The explicit length covers two high bytes and three letters. The bytes are not valid UTF-8,
    // so decoding them as such and encoding them again would not give them back.
    s->notifyDscTitle(QByteArray("\x82\xa0raw", 5));
    s->notifyDscCreater(QByteArray("maker"));
    EXPECT_EQ(s->queryPages(), 3);
    // Separated pages count four for each reported page, so 3 pages give 12.
    EXPECT_EQ(s->getRipSepPages(), 12);
    EXPECT_EQ(s->queryClientType(), 2);
    EXPECT_EQ(s->queryScanResolution(), 600.0);
    EXPECT_EQ(s->queryFeedResolution(), 300.0);
    // The raw comments stay in memory; the stored titles are untouched.
    EXPECT_EQ(s->getDscTitleBytes(), QByteArray("\x82\xa0raw", 5));
    EXPECT_EQ(s->getDscCreaterBytes(), QByteArray("maker"));
    EXPECT_TRUE(s->getDscTitle().isEmpty());
    EXPECT_TRUE(s->queryCreater().isEmpty());
    EXPECT_EQ(s->queryCpsiLogFileName(), QStringLiteral("Orb_PreRIP.log"));
}

// Sizes are given in 64 bits but kept as an int, with anything larger held at 2147483647. Plain
// narrowing would turn 2147483648 into a negative number and 5 GiB into 1 GiB, which looks
// plausible and is harder to notice.
TEST_F(XmlSpoolTest, LargeSpoolFilesSaturateInsteadOfWrapping)
{
    // The LL suffix makes the 5 GiB product a 64-bit one; in plain int arithmetic it would
    // overflow.
    const struct {
        qint64 bytes;
        int stored;
    } cases[] = {
        {0, 0},
        {2147483647LL, 2147483647},
        {2147483648LL, 2147483647},
        {5LL * 1024 * 1024 * 1024, 2147483647},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.bytes);
        auto s = newDocument<XmlSpool>("XmlSpool");
        s->setSpoolFileSize(c.bytes);
        EXPECT_EQ(s->querySpoolFileSize(), c.stored);
        const QString path = jobFile(XmlSpool::getFileName());
        ASSERT_TRUE(s->saveProperty(path));
        auto back = load<XmlSpool>(path);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->querySpoolFileSize(), c.stored);
    }
}

TEST_F(XmlSpoolTest, EqualityComparesBaseNamesIgnoringCaseOnly)
{
    // Each change is made to one of two otherwise equal documents. A date at the epoch or a flag
    // set to false differs from an absent one, whereas raw comment bytes do not take part in
    // equality.
    const struct {
        const char *name;
        void (*change)(XmlSpool &);
        bool equal;
    } cases[] = {
        {"preview base in upper case",
         [](XmlSpool &s) { s.setPreviewFileBaseName(QStringLiteral("PREVIEW")); }, true},
        {"bmf base in lower case",
         [](XmlSpool &s) { s.setBmfFileBaseName(QStringLiteral("PAGE")); }, true},
        {"format in lower case", [](XmlSpool &s) { s.setFormat(QStringLiteral("ps")); }, false},
        {"date set on one side",
         [](XmlSpool &s) { s.setDate(QDateTime::fromMSecsSinceEpoch(0, Qt::UTC)); }, false},
        {"preview size", [](XmlSpool &s) { s.notifyPreviewSizes(2, 1); }, false},
        {"flag set false", [](XmlSpool &s) { s.setGrayVector(false); }, false},
        {"raw comment bytes", [](XmlSpool &s) { s.notifyDscTitle("x"); }, true},
        {"memo", [](XmlSpool &s) { s.setJobMemo(QStringLiteral("m")); }, false},
        {"time", [](XmlSpool &s) { s.setTimeJpeg(1); }, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto a = newDocument<XmlSpool>("XmlSpool");
        auto b = newDocument<XmlSpool>("XmlSpool");
        // Both sides start with "PS", so the format case differs in letter case alone and shows
        // that format, unlike the base names, is compared exactly.
        a->setFormat(QStringLiteral("PS"));
        b->setFormat(QStringLiteral("PS"));
        c.change(*b);
        EXPECT_EQ(a->equals(b.get()), c.equal);
        EXPECT_EQ(b->equals(a.get()), c.equal);
    }
    auto a = newDocument<XmlSpool>("XmlSpool");
    auto vqx = newDocument<XmlVqx>("XmlVqx");
    // Another document type or a null pointer is simply unequal here, while copy throws for both.
    EXPECT_FALSE(a->equals(vqx.get()));
    EXPECT_FALSE(a->equals(nullptr));
    EXPECT_TRUE(a->equals(a.get()));
}

TEST_F(XmlSpoolTest, CopyAndCloneCarryEveryValue)
{
    auto source = newDocument<XmlSpool>("XmlSpool");
    fill(*source);

    // The target is constructed directly, without the test helper, so the values it is compared on
    // must come from the copy.
    XmlSpool target;
    source->copy(&target);
    EXPECT_TRUE(target.equals(source.get()));
    EXPECT_EQ(target.get_VERSION(), QStringLiteral("1.05"));

    std::unique_ptr<settings::AbXmlProperty> copy = source->clone();
    // The clone arrives as a base pointer. The cast gives null if the type was lost, hence the
    // assertion before use; ownership stays with copy, so clone is valid as long as copy lives.
    auto *clone = dynamic_cast<XmlSpool *>(copy.get());
    ASSERT_NE(clone, nullptr);
    EXPECT_TRUE(clone->equals(source.get()));
    // A later report into the original leaves the clone as it was.
    source->notifyPreviewSizes(1, 2);
    // Preview size and date are changed in the source after cloning; a clone that shared them
    // would now show 1 by 2 and the new date.
    source->setDate(QDateTime::fromMSecsSinceEpoch(5, Qt::UTC));
    EXPECT_EQ(clone->getPreviewSize(), QSize(428, 300));
    EXPECT_EQ(clone->getDate(), QDateTime::fromMSecsSinceEpoch(1700000000123LL, Qt::UTC));

    XmlVqx other;
    // A wrong target type and a null target are both refused with a logic_error instead of being
    // ignored or partly filled.
    EXPECT_THROW(source->copy(&other), std::logic_error);
    EXPECT_THROW(source->copy(nullptr), std::logic_error);
}

// Width and height must be stored and read as one unit. If a reader could run between the two
// writes, it would see, say, 501 by 500, which the equal-sides rule exposes.
TEST_F(XmlSpoolTest, ReportsFromAnotherThreadAreReadWhole)
{
    auto s = newDocument<XmlSpool>("XmlSpool");
    std::atomic<bool> done{false};
    // The engine's worker reports sizes whose sides are always equal while this thread reads.
    std::thread engine([&] {
        for (int i = 1; i <= 20000; ++i) {
            s->notifyPreviewSizes(i, i);
            s->notifyResolutions(i, i);
        }
        done = true;
    });
    int torn = 0;
    while (!done) {
        // The fallback size has equal sides too, -1 by -1, so an absent value would not be counted
        // as torn.
        const QSize size = s->getPreviewSize().value_or(QSize());
        if (size.width() != size.height())
            ++torn;
        // Cloning reads the whole document while the worker writes, so it needs the same
        // protection as a single getter.
        auto copy = s->clone();
        const QSize copied = dynamic_cast<XmlSpool &>(*copy).getPreviewSize().value_or(QSize());
        if (copied.width() != copied.height())
            ++torn;
    }
    // The worker uses local variables by reference and a joinable thread may not be destroyed, so
    // the join comes before the test ends. After it, the values are those of the last pass, 20000.
    engine.join();
    EXPECT_EQ(torn, 0);
    EXPECT_EQ(s->getPreviewSize(), QSize(20000, 20000));
    EXPECT_EQ(s->queryScanResolution(), 20000.0);
}

// What no sound spool document holds is refused at load: the sound backup takes the file's
// place, or the value takes its default, with a message.
TEST_F(XmlSpoolTest, DamagedValuesAreRefusedAtLoad)
{
    using Case = damagetest::DamageCase<XmlSpool>;
    // One character beyond the 255 allowed, so the refusal is tested right at the bound.
    const QString longName(256, QLatin1Char('n'));
    const auto onePage = [](const XmlSpool &s) { return s.getPages() == 1; };
    // Each case names a property, the sound text to find, its damaged replacement and a check for
    // the default. The sound texts must match what fill writes. 99999999999 does not fit an int,
    // while 2000000000 does and is refused by the page limit. The title case replaces just the
    // opening tag, putting 256 letters before the existing title.
    const std::vector<Case> cases{
        {"ResolutionNaN", "scanDpi", QStringLiteral("<double>720.0</double>"),
         QStringLiteral("<double>NaN</double>"),
         [](const XmlSpool &s) { return s.getScanDpi() == 0.0; }},
        {"ResolutionInfinite", "feedDpi", QStringLiteral("<double>360.5</double>"),
         QStringLiteral("<double>-Infinity</double>"),
         [](const XmlSpool &s) { return s.getFeedDpi() == 0.0; }},
        {"ResolutionNegative", "scanDpi", QStringLiteral("<double>720.0</double>"),
         QStringLiteral("<double>-720.0</double>"),
         [](const XmlSpool &s) { return s.getScanDpi() == 0.0; }},
        {"ResolutionAsText", "scanDpi", QStringLiteral("<double>720.0</double>"),
         QStringLiteral("<string>720</string>"),
         [](const XmlSpool &s) { return s.getScanDpi() == 0.0; }},
        {"PagesInExponentForm", "pages", QStringLiteral("<int>7</int>"),
         QStringLiteral("<int>1e9</int>"), onePage},
        {"PagesPastAnInteger", "pages", QStringLiteral("<int>7</int>"),
         QStringLiteral("<int>99999999999</int>"), onePage},
        {"PagesPastTheMost", "pages", QStringLiteral("<int>7</int>"),
         QStringLiteral("<int>2000000000</int>"), onePage},
        {"PagesNegative", "pages", QStringLiteral("<int>7</int>"), QStringLiteral("<int>-7</int>"),
         onePage},
        {"ApplicationKindUnknown", "osxAppType", QStringLiteral("<int>1</int>"),
         QStringLiteral("<int>7</int>"), [](const XmlSpool &s) { return s.getOsxAppType() == 0; }},
        {"PreviewSizeNegative", "previewSize", QStringLiteral("<int>428</int>"),
         QStringLiteral("<int>-428</int>"),
         [](const XmlSpool &s) { return s.getPreviewSize() == QSize(1, 1); }},
        {"BaseNameTooLong", "previewFileBaseName", QStringLiteral("<string>Pv</string>"),
         QStringLiteral("<string>%1</string>").arg(longName),
         [](const XmlSpool &s) { return s.getPreviewFileBaseName() == QLatin1String("Preview"); }},
        {"TitleTooLong", "title", QStringLiteral("<string>"),
         QStringLiteral("<string>%1").arg(longName),
         [](const XmlSpool &s) { return s.getTitle().isEmpty(); }},
    };
    // The helper gets a maker for sound documents and a loader, so that each case can start from a
    // fresh, undamaged file.
    damagetest::expectRefusedAtLoad<XmlSpool>(
        jobFile(XmlSpool::getFileName()),
        [] {
            auto s = newDocument<XmlSpool>("XmlSpool");
            fill(*s);
            return s;
        },
        [](const QString &path) { return load<XmlSpool>(path); }, i_oPresenter, cases);

    // The bounds themselves are sound, and the engine's title is kept to them.
    auto s = newDocument<XmlSpool>("XmlSpool");
    // A base name of exactly 255 characters must load, and a reported title of 300 is cut to 255
    // on arrival, so the document can be saved and loaded without being refused.
    s->setPreviewFileBaseName(QString(255, QLatin1Char('n')));
    s->notifyTitle(QString(300, QLatin1Char('t')));
    EXPECT_EQ(s->getTitle(), QString(255, QLatin1Char('t')));
    ASSERT_TRUE(s->saveProperty(jobFile(XmlSpool::getFileName())));
    // Drops the messages gathered by the damage cases; otherwise the last check would see them and
    // not just those of this load.
    i_oPresenter.forget();
    auto back = load<XmlSpool>(jobFile(XmlSpool::getFileName()));
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->equals(s.get()));
    EXPECT_TRUE(i_oPresenter.messages().isEmpty());
}

} // namespace
} // namespace kelp::jobmodel
