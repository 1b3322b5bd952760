// The job's own preview files from the inspection library's callbacks: page files, composite
// and ink JPEGs by print method, colour flags over all pages, spot names and reading back.
#include "JobStoreTestSupport.h"

#include "jobstore/BmfIo.h"
#include "jobstore/BmfUtil.h"
#include "jobstore/JobDir.h"

#include "jobmodel/PropSpotInput.h"

#include "foundation/values/BOOLEAN.h"
#include "foundation/values/INTEGER.h"
#include "foundation/logging/MethodLiteral.h"
#include "foundation/values/STRING.h"

#include <QtGui/QImage>

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <functional>
#include <thread>
#include <vector>

namespace kelp::jobstore {
namespace {

using foundation::MethodLiteral;
using Record = std::array<uchar, 6>;

// A test calls job() first, because it also sets i_sFolder, which at() needs; then it sends pages
// through feed() and checks what lies in the folder and in the job's spool document. A second
// job() in one test would turn at() to the newer folder.
class BmfIoTest : public jobstoretest::JobStoreFixture {
protected:
    // A job of the method whose spool document has that many pages (preview names 0-based).
    std::unique_ptr<JobDir> job(int method, int pages)
    {
        const QString folder = makeJobFolder(method, QStringLiteral("20240102_030405_006"));
        auto dir = std::make_unique<JobDir>(method, folder);
        jobmodel::XmlSpool *spool = dir->createSpoolInfo();
        spool->setDefaults();
        spool->setSpooled(1);
        spool->setPages(pages);
        i_sFolder = folder;
        return dir;
    }
    // Writes one page through the callbacks, every pixel from pixel(x, y).
    static bool feed(BmfIo &io, int page, int width, int height,
                     const std::function<Record(int, int)> &pixel)
    {
        // Stops at the first callback that refuses and reports false. closeOutputChannel() is
        // reached only when every row was taken, and its answer is then the answer for the whole
        // page.
        if (!io.openOutputChannel(page, width, height))
            return false;
        for (int y = 0; y < height; ++y) {
            QByteArray row;
            for (int x = 0; x < width; ++x) {
                const Record r = pixel(x, y);
                row.append(reinterpret_cast<const char *>(r.data()), 6);
            }
            if (!io.notifyPreviewData(page, 0, y, width, row))
                return false;
        }
        return io.closeOutputChannel(page);
    }
    QString at(const QString &name) const { return i_sFolder + QLatin1Char('/') + name; }

    QString i_sFolder;
};

// The number in the name is the page less one, padded to three digits but not cut to them: page 12
// gives 011 and page 1001 gives 1000.
TEST_F(BmfIoTest, PageFilesAreNumberedFromZeroWithAtLeastThreeDigits)
{
    const std::pair<int, const char *> names[] = {
        {1, "page000.ppx"}, {12, "page011.ppx"}, {1000, "page999.ppx"}, {1001, "page1000.ppx"}};
    for (const auto &[page, name] : names)
        EXPECT_EQ(BmfIo::getPpxFileName(page), QString::fromLatin1(name));
    // The factor divides both sides, so 428 x 300 gives the 214 x 150 thumbnail seen in the next
    // test, while 150 x 100 is small enough to stay whole.
    EXPECT_EQ(BmfIo::getThumbnailSubsampling(428, 300), 2);
    EXPECT_EQ(BmfIo::getThumbnailSubsampling(150, 100), 1);
}

TEST_F(BmfIoTest, ColourJobGetsPageFilesPreviewsAndTheUnionOfColourFlags)
{
    auto dir = job(MethodLiteral::IDX_COLOR, 2);
    BmfIo io(*dir);
    // Page 1: CMYK vector cyan; page 2: gray raster.
    ASSERT_TRUE(feed(io, 1, 428, 300, [](int, int) { return Record{0x40, 0, 0, 255, 0, 0}; }));
    // 0x90 carries the raster bit 0x80 and the gray bit 0x10. Only the first ten columns have it;
    // the others are background, whose leftover value 100 must count for nothing.
    ASSERT_TRUE(feed(io, 2, 428, 300, [](int x, int) {
        return Record{uchar(x < 10 ? 0x90 : 0x00), 0, 100, 0, 0, 0};
    }));
    EXPECT_EQ(QFileInfo(at("page000.ppx")).size(), 428 * 300 * 6);
    // The first record of page 2 must come back byte for byte; 0x64 is the gray value 100. The
    // explicit 6 keeps the zero bytes of the literal.
    EXPECT_EQ(readBytes(at("page001.ppx")).left(6), QByteArray("\x90\0\x64\0\0\0", 6));
    const QImage preview(at("Preview_000.jpeg"));
    ASSERT_EQ(preview.size(), QSize(428, 300));
    EXPECT_LT(qRed(preview.pixel(10, 10)), 20);  // cyan: no red
    EXPECT_EQ(QImage(at("Thumbnail_001.jpeg")).size(), QSize(214, 150));
    EXPECT_TRUE(exists(at("Preview_001.jpeg")));
    EXPECT_FALSE(exists(at("S_Preview_001.jpeg")));

    const jobmodel::XmlSpool *spool = dir->getSpoolInfo();
    EXPECT_TRUE(spool->queryCmykVector());
    EXPECT_TRUE(spool->queryGrayRaster());
    EXPECT_FALSE(spool->queryCmykRaster());
    EXPECT_FALSE(spool->queryRgbVector());
    EXPECT_FALSE(spool->queryRgbRaster());
    EXPECT_FALSE(spool->queryGrayVector());
    EXPECT_EQ(spool->queryPreviewScan(), 428);
}

TEST_F(BmfIoTest, PagesHandedOverSideBySideEachGetTheirFilesAndAllTheirFlags)
{
    // After the first page the inspection hands several pages over at once, one thread a page:
    // each page keeps its own records and pictures, and the document's flags are the union.
    const Record kinds[] = {
        {0x40, 0, 0, 255, 0, 0},  // CMYK vector
        {0xA0, 0, 0, 255, 0, 0},  // RGB raster
        {0x10, 0, 200, 0, 0, 0},  // gray vector
        {0xC0, 0, 0, 0, 0, 255},  // CMYK raster
    };
    // Pages 2 to 17 are sixteen pages, so page % 4 gives each kind to four of them.
    constexpr int c_pages = 17;
    auto dir = job(MethodLiteral::IDX_COLOR, c_pages);
    BmfIo io(*dir);
    // The first page: background only.
    ASSERT_TRUE(feed(io, 1, 96, 64, [](int, int) { return Record{}; }));
    std::vector<std::thread> threads;
    // One slot for each page number. The elements are separate bool objects, so each thread can
    // write its own without a lock; std::vector<bool> packs its bits and would not allow that.
    std::array<bool, c_pages + 1> fed{};
    // The page is captured by value because the loop goes on counting while the threads run. The
    // rest is captured by reference, so the threads must be joined before these locals go.
    for (int page = 2; page <= c_pages; ++page)
        threads.emplace_back([&, page] {
            const Record kind = kinds[page % 4];
            fed[size_t(page)] = feed(io, page, 96, 64, [&](int, int) { return kind; });
        });
    for (std::thread &thread : threads)
        thread.join();
    for (int page = 2; page <= c_pages; ++page) {
        SCOPED_TRACE(page);
        EXPECT_TRUE(fed[size_t(page)]);
        const QString name = BmfIo::getPpxFileName(page);
        const QByteArray records = readBytes(at(name));
        ASSERT_EQ(records.size(), 96 * 64 * 6);
        const Record kind = kinds[page % 4];
        // The last record of the file shows that the page was written to its end with its own
        // kind, and not with that of a page running beside it.
        EXPECT_EQ(records.right(6), QByteArray(reinterpret_cast<const char *>(kind.data()), 6));
        // Cuts the digits out of the page file name: page001.ppx has 11 characters, so mid(4, 3)
        // gives 001.
        const QString number = name.mid(4, name.size() - 8);
        EXPECT_EQ(QImage(at(QStringLiteral("Preview_") + number + QStringLiteral(".jpeg"))).size(),
                  QSize(96, 64));
        EXPECT_TRUE(exists(at(QStringLiteral("Thumbnail_") + number + QStringLiteral(".jpeg"))));
    }
    const jobmodel::XmlSpool *spool = dir->getSpoolInfo();
    EXPECT_TRUE(spool->queryCmykVector());
    EXPECT_TRUE(spool->queryCmykRaster());
    EXPECT_TRUE(spool->queryRgbRaster());
    EXPECT_TRUE(spool->queryGrayVector());
    EXPECT_FALSE(spool->queryRgbVector());
    EXPECT_FALSE(spool->queryGrayRaster());
}

TEST_F(BmfIoTest, EachPixelOfARowOfRunsGetsItsOwnColourAndKind)
{
    // Runs of 8 records (one JPEG block wide, so the preview shows them true): four colours,
    // each run followed by a yellow one.
    struct Run {
        Record record;
        QRgb shown;
    };
    const Run runs[] = {
        {{0x40, 0, 0, 255, 0, 0}, qRgb(0, 255, 255)},      // CMYK vector cyan
        {{0xA0, 0, 0, 255, 0, 0}, qRgb(255, 0, 0)},        // RGB raster red
        {{0x10, 0, 200, 0, 0, 0}, qRgb(55, 55, 55)},       // gray vector
        {{0x00, 0, 0, 0, 0, 0}, qRgb(255, 255, 255)},      // background
    };
    const Record yellow{0xC0, 0, 0, 0, 0, 255};  // CMYK raster
    auto dir = job(MethodLiteral::IDX_COLOR, 1);
    BmfIo io(*dir);
    // Every 16 pixels hold one run and its yellow: x = 20 lies in the first half of the second
    // group and takes runs[1], x = 28 lies in the second half and takes yellow.
    ASSERT_TRUE(feed(io, 1, 64, 16, [&](int x, int) {
        return x % 16 >= 8 ? yellow : runs[x / 16].record;
    }));
    const QImage preview(at("Preview_000.jpeg"));
    ASSERT_EQ(preview.size(), QSize(64, 16));
    // JPEG changes colours slightly, so a channel may be off by up to 39. Neighbouring runs differ
    // by far more, for example by 200 in red between gray 55 and yellow 255.
    const auto near = [](QRgb a, QRgb b) {
        return std::abs(qRed(a) - qRed(b)) < 40 && std::abs(qGreen(a) - qGreen(b)) < 40
            && std::abs(qBlue(a) - qBlue(b)) < 40;
    };
    for (int n = 0; n < 4; ++n) {
        SCOPED_TRACE(n);
        // Samples the middle of each run, away from its edges: for n = 2 the two points are x = 36
        // and x = 44.
        EXPECT_TRUE(near(preview.pixel(16 * n + 4, 8), runs[n].shown));
        EXPECT_TRUE(near(preview.pixel(16 * n + 12, 8), qRgb(255, 255, 0)));
    }
    const jobmodel::XmlSpool *spool = dir->getSpoolInfo();
    EXPECT_TRUE(spool->queryCmykVector());
    EXPECT_TRUE(spool->queryCmykRaster());
    EXPECT_TRUE(spool->queryRgbRaster());
    EXPECT_TRUE(spool->queryGrayVector());
    EXPECT_FALSE(spool->queryRgbVector());
    EXPECT_FALSE(spool->queryGrayRaster());
}

TEST_F(BmfIoTest, BackgroundOnlyPageLeavesTheFlagsFalseAndThePreviewWhite)
{
    auto dir = job(MethodLiteral::IDX_APP_SEP, 1);
    dir->getSpoolInfo()->setCmykVector(true);  // a stale flag from an earlier inspection
    BmfIo io(*dir);
    ASSERT_TRUE(feed(io, 1, 150, 100, [](int, int) { return Record{0, 0, 0, 0, 0, 0}; }));
    const jobmodel::XmlSpool *spool = dir->getSpoolInfo();
    EXPECT_FALSE(spool->queryCmykVector());
    EXPECT_FALSE(spool->queryGrayRaster());
    const QImage thumbnail(at("Thumbnail_000.jpeg"));
    ASSERT_EQ(thumbnail.size(), QSize(150, 100));
    EXPECT_GT(qGray(thumbnail.pixel(75, 50)), 250);
}

TEST_F(BmfIoTest, RipSeparatedJobGetsFourInkPreviewsAndNoCompositePreview)
{
    auto dir = job(MethodLiteral::IDX_RIP_SEP, 1);
    BmfIo io(*dir);
    // K 10, C 200, M 0, Y 100.
    ASSERT_TRUE(feed(io, 1, 40, 20, [](int, int) { return Record{0x40, 0, 10, 200, 0, 100}; }));
    EXPECT_FALSE(exists(at("Preview_000.jpeg")));
    EXPECT_TRUE(exists(at("Thumbnail_000.jpeg")));
    // The record holds K, C, M, Y, but the plates are numbered C, M, Y, K, hence the order 200, 0,
    // 100, 10.
    const int ink[] = {200, 0, 100, 10};
    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE(n);
        const QImage plate(at(QStringLiteral("S_Preview_%1.jpeg").arg(n, 3, 10, QLatin1Char('0'))));
        ASSERT_FALSE(plate.isNull());
        // A plate is drawn in gray, darker with more ink: plate 1 with C 200 shows 255 - 200 = 55,
        // plate 2 without ink shows 255.
        EXPECT_NEAR(qGray(plate.pixel(20, 10)), 255 - ink[n - 1], 3);
        EXPECT_TRUE(exists(at(QStringLiteral("S_Thumbnail_%1.jpeg").arg(n, 3, 10, QLatin1Char('0')))));
    }
}

TEST_F(BmfIoTest, RipSeparatedJobWithRgbContentFailsButKeepsItsFiles)
{
    auto dir = job(MethodLiteral::IDX_RIP_SEP, 1);
    BmfIo io(*dir);
    // 0xA0 marks RGB raster. The false tells the caller about the content; the page file, the
    // plates and the colour flag are in place all the same.
    EXPECT_FALSE(feed(io, 1, 8, 8, [](int, int) { return Record{0xA0, 0, 0, 255, 0, 0}; }));
    EXPECT_TRUE(exists(at("page000.ppx")));
    EXPECT_TRUE(exists(at("S_Preview_001.jpeg")));
    EXPECT_TRUE(dir->getSpoolInfo()->queryRgbRaster());
}

TEST_F(BmfIoTest, PickedPixelsNameTheirSpotInk)
{
    auto dir = job(MethodLiteral::IDX_COLOR, 1);
    {
        // The writer lives in its own block, so the reader below starts with nothing that the
        // writer object held.
        BmfIo writer(*dir);
        ASSERT_TRUE(writer.createSpotInfo());
        ASSERT_TRUE(writer.notifySpotData(5, QStringLiteral("Gold")));
        ASSERT_TRUE(writer.saveSpotInfo());
        // The low half of byte 0 and the whole of byte 1 form the spot index: 0x40 0x05 gives 5.
        // The other pixels carry 0x50, both the CMYK and the gray bit, and count as CMYK with spot
        // 0.
        ASSERT_TRUE(feed(writer, 1, 4, 2, [](int x, int) {
            return x == 0 ? Record{0x40, 0x05, 0, 0, 120, 200} : Record{0x50, 0, 30, 1, 2, 3};
        }));
    }
    BmfIo reader(*dir);
    EXPECT_FALSE(reader.closeInputChannel(1));  // not open yet: nothing to release
    ASSERT_TRUE(reader.openInputChannel(1));
    foundation::BOOLEAN vector;
    foundation::INTEGER space, kcmy, rgb, spot;
    foundation::STRING name;
    reader.getPixelInfo(1, 0, 1, vector, space, kcmy, rgb, spot, name);
    EXPECT_TRUE(vector.booleanValue());
    EXPECT_EQ(space.intValue(), BmfUtil::CS_CMYK);
    EXPECT_EQ(spot.intValue(), 5);
    EXPECT_EQ(name.getString(), QStringLiteral("Gold"));
    EXPECT_EQ(kcmy.intValue(), 120 << 8 | 200);
    reader.getPixelInfo(1, 3, 0, vector, space, kcmy, rgb, spot, name);
    EXPECT_EQ(spot.intValue(), 0);
    // A pixel without a spot ink must clear the name that the call before left in the variable.
    EXPECT_TRUE(name.getString().isNull());
    EXPECT_EQ(kcmy.intValue(), 30 << 24 | 1 << 16 | 2 << 8 | 3);

    std::map<int, QString> spotNames;
    std::map<int, std::int32_t> spotColors;
    std::set<std::int32_t> vectorColors;
    std::set<int> rasterCodes;
    reader.getReplaceInfo(1, spotNames, spotColors, vectorColors, rasterCodes);
    EXPECT_EQ(spotNames.at(5), QStringLiteral("Gold"));
    // The colour of the spot pixel, M 120 with Y 200, must not appear among the plain vector
    // colours.
    EXPECT_EQ(vectorColors, (std::set<std::int32_t>{30 << 24 | 1 << 16 | 2 << 8 | 3}));
    EXPECT_TRUE(reader.closeInputChannel(1));
    EXPECT_FALSE(reader.closeInputChannel(1));
}

TEST_F(BmfIoTest, ShortPageFileCannotBeOpened)
{
    auto dir = job(MethodLiteral::IDX_COLOR, 1);
    // No page was written here, so the size that the file is measured against is set by hand: 10 x
    // 10 x 6 asks for 600 bytes and the file has 599.
    dir->getSpoolInfo()->setPreviewSize(QSize(10, 10));
    writeFile(at("page000.ppx"), QByteArray(10 * 10 * 6 - 1, '\0'));
    BmfIo reader(*dir);
    EXPECT_FALSE(reader.openInputChannel(1));
    EXPECT_FALSE(reader.openInputChannel(2));  // beyond the spool document's pages
}

} // namespace
} // namespace kelp::jobstore
