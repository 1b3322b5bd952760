// The scanner wrapper: the library's pixel bytes into the image, and the wrapper over its
// stand-in (scanner list, scan, manuscript size, rendered image, point measurement and the
// failure switch of each operation).
#include "FileOperationTestSupport.h"

#include "foundation/values/Cmyk.h"
#include "foundation/values/DimDouble.h"
#include "foundation/values/Lab.h"
#include "foundation/values/PtDouble.h"
#include "foundation/values/RectDouble.h"
#include "foundation/native/ScannerControl.h"
#include "foundation/native/ScannerImage.h"
#include "foundation/native/ScannerRecords.h"

#include "vex/VexJobDocs.h"

#include <gtest/gtest.h>

namespace kelp::foundation {
namespace {

TEST(ScannerImageTest, PixelsAreBlueGreenRedBytesFromTheirColumn)
{
    ScannerImage image;
    image.notifyImegeSize(100, 200, 4, 2);
    EXPECT_EQ(image.getScanDpi(), 100);
    EXPECT_EQ(image.getFeedDpi(), 200);
    const QImage blank = image.getScannerImage();
    // The row's bytes start at column 0: column 2 reads bytes 6 to 8.
    const QByteArray row = QByteArray::fromHex("000000" "000000" "1080ff" "000000");
    image.notifyImegeData(2, 1, 1, row);
    const QColor set = image.getScannerImage().pixelColor(2, 1);
    EXPECT_EQ(set.red(), 255);
    EXPECT_EQ(set.green(), 128);
    EXPECT_EQ(set.blue(), 16);

    const QImage before = image.getScannerImage();
    const struct {
        const char *name;
        int x, y, count;
        QByteArray bytes;
    } ignored[] = {
        {"count 0", 0, 0, 0, row},
        {"row below the image", 0, 2, 4, row},
        {"negative column", -1, 0, 2, row},
        {"bytes shorter than the pixels", 0, 0, 4, QByteArray::fromHex("0102")},
    };
    for (const auto &c : ignored) {
        SCOPED_TRACE(c.name);
        image.notifyImegeData(c.x, c.y, c.count, c.bytes);
        EXPECT_EQ(image.getScannerImage(), before);
    }
    // A count past the right edge sets what fits.
    image.notifyImegeData(3, 0, 9, QByteArray::fromHex("000000000000000000ffffff"));
    EXPECT_EQ(image.getScannerImage().pixel(3, 0), qRgb(255, 255, 255));
    EXPECT_NE(blank, QImage());

    image.initScannerImage();
    EXPECT_TRUE(image.getScannerImage().isNull());
    EXPECT_EQ(image.getScanDpi(), 0);
    image.notifyImegeData(0, 0, 1, row); // no image: nothing to set
    EXPECT_TRUE(image.getScannerImage().isNull());
}

class ScannerControlTest : public fileoptest::FileOperationFixture {
protected:
    ScannerControlTest() : i_oScanners("KELP_SCANNERS", QString()), i_oSize("KELP_SCANNER_MANUSCRIPT", QString()) {}

    // Scans on the first scanner and answers the manuscript's size.
    DimDouble scan(ScannerControl &scanner)
    {
        scanner.setScannerIndex(0);
        EXPECT_EQ(scanner.startScan(), 0);
        DimDouble size;
        EXPECT_EQ(scanner.getManuscriptSize(size), 0);
        return size;
    }

    nativetest::EnvGuard i_oScanners;
    nativetest::EnvGuard i_oSize;
    kelp::vex::IfVexEnv i_oEnv;
};

TEST_F(ScannerControlTest, ListsTheConnectedScannersByName)
{
    ScannerControl scanner(nullptr);
    ScannerRecords records;
    ASSERT_EQ(scanner.getScannerInfo(i_oEnv, records), 0);
    ASSERT_EQ(records.size(), 2);
    EXPECT_FALSE(records.getRecord(0).getString("ScannerName").isEmpty());
    EXPECT_NE(records.getRecord(0).getString("ScannerName"), records.getRecord(1).getString("ScannerName"));

    i_oScanners.set(QStringLiteral("Left, Right"));
    records.clear();
    ASSERT_EQ(scanner.getScannerInfo(i_oEnv, records), 0);
    EXPECT_EQ(records.getRecord(1).getString("ScannerName"), QStringLiteral("Right"));
    i_oScanners.set(QStringLiteral(""));
    records.clear();
    ASSERT_EQ(scanner.getScannerInfo(i_oEnv, records), 0);
    EXPECT_EQ(records.size(), 0);
}

TEST_F(ScannerControlTest, ScanRendersTheManuscriptAtTheAskedSize)
{
    ScannerControl scanner(nullptr);
    DimDouble size;
    // Nothing is scanned yet.
    EXPECT_EQ(scanner.getManuscriptSize(size), AbRipNativeParent::NATIVE_FAILED);
    size = scan(scanner);
    EXPECT_EQ(size, DimDouble(297, 210));

    ScannerImage image;
    ASSERT_EQ(scanner.getScannerImage(566, std::nullopt, image), 0);
    EXPECT_EQ(image.getScannerImage().size(), QSize(566, 400));
    EXPECT_EQ(image.getScanDpi(), 48); // 566 px over 297 mm
    // The sheet's corner is white paper, the chart's patches are not.
    EXPECT_EQ(image.getScannerImage().pixel(1, 1), qRgb(255, 255, 255));
    EXPECT_NE(image.getScannerImage().pixel(230, 150), qRgb(255, 255, 255));
    // A trim renders that part only.
    ASSERT_EQ(scanner.getScannerImage(100, RectDouble(0, 0, 100, 50), image), 0);
    EXPECT_EQ(image.getScannerImage().size(), QSize(100, 50));

    // The measured colour is the rendered one: white at the far corner, the patch's colour in
    // the chart (points run from the corner opposite the image's origin).
    Lab lab;
    ASSERT_EQ(scanner.getScannerPointMeasure(PtDouble(1, 1), nullptr, lab), 0);
    EXPECT_NEAR(lab.getL(), 100.0, 0.01);
    EXPECT_NEAR(lab.getA(), 0.0, 0.01);
    const Cmyk reference(10, 20, 30, 40);
    ASSERT_EQ(scanner.getScannerPointMeasure(PtDouble(297 - 230 / 566.0 * 297, 210 - 150 / 400.0 * 210),
                                             &reference, lab), 0);
    EXPECT_LT(lab.getL(), 95.0);
    EXPECT_EQ(scanner.getScannerPointMeasure(PtDouble(300, 10), nullptr, lab),
              AbRipNativeParent::NATIVE_FAILED);

    scanner.closeScanner();
    EXPECT_EQ(scanner.getScannerImage(566, std::nullopt, image), AbRipNativeParent::NATIVE_FAILED);
}

TEST_F(ScannerControlTest, EachOperationFailsOnItsSwitch)
{
    ScannerControl scanner(nullptr);
    scan(scanner);
    ScannerRecords records;
    DimDouble size;
    ScannerImage image;
    Lab lab(1, 2, 3);
    const struct {
        const char *operation;
        std::function<int()> call;
    } cases[] = {
        {"getScannerInfo", [&] { return scanner.getScannerInfo(i_oEnv, records); }},
        {"startScan", [&] { return scanner.startScan(); }},
        {"getManuscriptSize", [&] { return scanner.getManuscriptSize(size); }},
        {"getScannerImage", [&] { return scanner.getScannerImage(100, std::nullopt, image); }},
        {"getScannerPointMeasure",
         [&] { return scanner.getScannerPointMeasure(PtDouble(10, 10), nullptr, lab); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.operation);
        i_oFail.set(QStringLiteral("VexScnCtrl7.") + QLatin1String(c.operation));
        EXPECT_EQ(c.call(), AbRipNativeParent::NATIVE_FAILED);
        i_oFail.set(QString());
        EXPECT_EQ(c.call(), 0);
    }
    EXPECT_EQ(records.size(), 2); // the failed listing appended nothing
    // The library keeps a scan until the scanner is closed, for every control of the process.
    scanner.closeScanner();
}

} // namespace
} // namespace kelp::foundation
