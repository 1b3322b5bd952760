// Reading and writing pictures by suffix, whole and subsampled.
#include "gui/ImageUtil.h"

#include "../foundation/LoggingTestSupport.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImageReader>

#include <gtest/gtest.h>

namespace kelp::gui {
namespace {

// Columns alternate red and blue every 4 pixels, rows green every 4th line band: subsampling
// by 4 keeps the colours of column and row 0 of each band.
QImage bands(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Coordinates 4 to 7 form the second band of each direction. Pixel (4, 4) is therefore
            // blue with green added, while (10, 10), with 10 / 4 = 2 both ways, is plain red.
            const bool red = (x / 4) % 2 == 0;
            const bool green = (y / 4) % 2 == 1;
            image.setPixel(x, y, qRgb(red ? 255 : 0, green ? 255 : 0, red ? 0 : 255));
        }
    }
    return image;
}

// Compares the three colour channels one by one, each limit inclusive, so a tolerance of 0 demands
// equal colours. Alpha is left out; a test that cares about transparency has to compare it itself.
bool near(QRgb a, QRgb b, int tolerance)
{
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance
           && std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

class ImageUtilFiles : public foundation::logtest::SeamFixture {
protected:
    QString path(const QString &name) const { return i_oDir.path() + QLatin1Char('/') + name; }
};

TEST(ImageUtil, SuffixIsTextAfterLastPointInLowerCase)
{
    // Only points in the last path component count: "/a/b.d/noPoint" has one in its directory and
    // still gives no suffix. A name that begins with its only point, or ends in one, gives an
    // empty suffix too, and "x.tar.PNG" gives just the part after the last point.
    const std::pair<const char *, const char *> cases[] = {
        {"/a/b/Preview.JPEG", "jpeg"}, {"/a/b.d/x.tar.PNG", "png"}, {"/a/b.d/noPoint", ""},
        {"/a/b/.hidden", ""},          {"/a/b/endsInPoint.", ""},    {"relative.Tif", "tif"},
    };
    for (const auto &[path, suffix] : cases) {
        SCOPED_TRACE(path);
        EXPECT_EQ(ImageUtil::getSuffix(QString::fromLatin1(path)), QString::fromLatin1(suffix));
    }
}

TEST(ImageUtil, SubsampleKeepsEveryNthColumnAndRowFromZero)
{
    // Each pixel holds its own column in red and its own row in green, so a kept pixel tells which
    // source pixel it came from.
    QImage image(10, 7, QImage::Format_RGB32);
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 10; ++x)
            image.setPixel(x, y, qRgb(x, y, 0));
    const QImage kept = ImageUtil::subsample(image, 3);
    // The size rounds up: of 10 columns 0, 3, 6 and 9 stay, of 7 rows 0, 3 and 6. The last kept
    // pixel (3, 2) thus comes from (9, 6).
    ASSERT_EQ(kept.size(), QSize(4, 3));
    EXPECT_EQ(kept.pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(kept.pixel(3, 2), qRgb(9, 6, 0));
    EXPECT_EQ(kept.pixel(1, 1), qRgb(3, 3, 0));
}

TEST(ImageUtil, SubsampleKeepsThePixelsOfEveryFormatAndAlphaOnlyWhereThereIsAlpha)
{
    // Each pair is the format given and the format expected back. Sources without alpha come back
    // as RGB32, those with alpha as ARGB32, so premultiplied input has its alpha divided out on
    // the way.
    const std::pair<QImage::Format, QImage::Format> formats[] = {
        {QImage::Format_RGB32, QImage::Format_RGB32},
        {QImage::Format_RGB888, QImage::Format_RGB32},
        {QImage::Format_ARGB32, QImage::Format_ARGB32},
        {QImage::Format_ARGB32_Premultiplied, QImage::Format_ARGB32},
    };
    for (const auto &[format, kept] : formats) {
        SCOPED_TRACE(int(format));
        QImage image(8, 5, format);
        const bool alpha = image.hasAlphaChannel();
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 8; ++x) {
                // Red follows the column, green the row, and alpha falls from 255 at column 0 to
                // 115 at column 7, so a mixed-up pixel or a lost alpha shows. setPixel stores the
                // bits as given, hence the premultiplying by hand for that format.
                const QRgb value = qRgba(30 * x, 40 * y, 7, alpha ? 255 - 20 * x : 255);
                image.setPixel(x, y,
                               format == QImage::Format_ARGB32_Premultiplied ? qPremultiply(value)
                                                                             : value);
            }
        const QImage small = ImageUtil::subsample(image, 2);
        ASSERT_EQ(small.size(), QSize(4, 3));
        EXPECT_EQ(small.format(), kept);
        // The reference is the whole image converted to the same format, not the value computed
        // above, because premultiplying has already rounded the stored colours. Point (3, 2) maps
        // to (6, 4), which lies in the last of the 5 rows.
        const QImage whole = image.convertToFormat(kept);
        for (const QPoint at : {QPoint(0, 0), QPoint(3, 2), QPoint(1, 1)})
            EXPECT_EQ(small.pixel(at), whole.pixel(at * 2));
    }
}

TEST_F(ImageUtilFiles, EachFormatRoundTripsWholeAndSubsampled)
{
    const QImage source = bands(64, 48);
    // Lossy JPEG comes back close, the others exactly.
    const std::pair<const char *, int> formats[] = {
        {"jpg", 40}, {"jpeg", 40}, {"png", 0}, {"bmp", 0}, {"tif", 0}, {"tiff", 0}};
    for (const auto &[suffix, tolerance] : formats) {
        SCOPED_TRACE(suffix);
        const QString whole = path(QStringLiteral("whole.") + QString::fromLatin1(suffix));
        ASSERT_TRUE(ImageUtil::saveImage(source, whole));
        const std::optional<QImage> read = ImageUtil::getImage(whole);
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(read->size(), source.size());
        // Pixel (10, 10) lies inside the band from 8 to 11 in both directions, not on its border,
        // so JPEG blurring across borders stays within the tolerance of 40.
        EXPECT_TRUE(near(read->pixel(10, 10), source.pixel(10, 10), tolerance));

        const std::optional<QImage> small = ImageUtil::getSubsamplingImage(whole, 4);
        ASSERT_TRUE(small.has_value());
        EXPECT_EQ(small->size(), QSize(16, 12));
        // Scaled decoding may blend a little; the band colours stay recognisable.
        EXPECT_GT(qRed(small->pixel(4, 1)), 150);
        // Small column 4 stands for source column 16, in a red band, and column 5 for column 20,
        // in a blue one. Row 1 stands for source row 4, which adds green to both but leaves the
        // two tested channels alone.
        EXPECT_GT(qBlue(small->pixel(5, 1)), 150);

        const QString thumb = path(QStringLiteral("thumb.") + QString::fromLatin1(suffix));
        ASSERT_TRUE(ImageUtil::saveSubsamplingImage(source, thumb, 4));
        const std::optional<QImage> thumbRead = ImageUtil::getImage(thumb);
        ASSERT_TRUE(thumbRead.has_value());
        EXPECT_EQ(thumbRead->size(), QSize(16, 12));
        // One-pixel bands do not survive lossy compression; the lossless ones must be exact.
        if (tolerance == 0) {
            // With a factor of 4, thumbnail pixel (1, 1) is source pixel (4, 4), the first one
            // that is both blue and green.
            EXPECT_EQ(thumbRead->pixel(1, 1), source.pixel(4, 4));
        }

        // Read for painting: the same size and pixels, an opaque picture in 32 bits a pixel.
        const std::optional<QImage> paint = ImageUtil::getPaintImage(whole);
        ASSERT_TRUE(paint.has_value());
        EXPECT_EQ(paint->format(), QImage::Format_RGB32);
        EXPECT_EQ(paint->size(), read->size());
        // The plain read may use another format, so the painting copy is converted back to it
        // before whole images are compared.
        EXPECT_EQ(paint->convertToFormat(read->format()), *read);
    }
}

TEST_F(ImageUtilFiles, PicturesReadForPaintingKeepTheirPixels)
{
    // Whatever the file holds, the picture comes in a format painted without conversion, with
    // the colours and transparency the file gave (premultiplying rounds by one step at most).
    QImage grey(4, 4, QImage::Format_Grayscale8);
    // Given a number, fill takes it as the raw pixel value, and an image of 8 bits a pixel uses
    // only the lowest byte. That byte is the blue part, 90, which is the grey wanted.
    grey.fill(qRgb(90, 90, 90));
    QImage clear(4, 4, QImage::Format_ARGB32);
    // Half transparency makes the rounding visible: 200 is stored premultiplied as about 200 * 128
    // / 255 = 100 and comes back as 100 * 255 / 128 = 199, hence the tolerance of 1 for this case.
    clear.fill(qRgba(200, 40, 10, 128));
    QImage indexed = bands(8, 8).convertToFormat(QImage::Format_Indexed8);
    const struct {
        const char *name;
        QImage image;
        QImage::Format paint;
        int tolerance;
    } cases[] = {{"grey.png", grey, QImage::Format_RGB32, 0},
                 {"clear.png", clear, QImage::Format_ARGB32_Premultiplied, 1},
                 {"indexed.png", indexed, QImage::Format_RGB32, 0}};
    for (const auto &one : cases) {
        SCOPED_TRACE(one.name);
        const QString file = path(QString::fromLatin1(one.name));
        // The file is written by Qt itself, so this test depends on the reading side of ImageUtil
        // alone.
        ASSERT_TRUE(one.image.save(file));
        const std::optional<QImage> read = ImageUtil::getImage(file);
        const std::optional<QImage> paint = ImageUtil::getPaintImage(file);
        ASSERT_TRUE(read.has_value());
        ASSERT_TRUE(paint.has_value());
        EXPECT_EQ(paint->format(), one.paint);
        ASSERT_EQ(paint->size(), read->size());
        for (int y = 0; y < read->height(); ++y)
            for (int x = 0; x < read->width(); ++x) {
                const QRgb want = read->pixel(x, y);
                // pixelColor divides the alpha out again, whereas pixel would return the
                // premultiplied numbers and could not be compared with the plain read.
                const QRgb got = paint->pixelColor(x, y).rgba();
                // near ignores alpha, so it is compared here, and exactly: rounding may touch the
                // colours but not the transparency. The assertion ends the test at the first wrong
                // pixel instead of reporting every one.
                ASSERT_TRUE(near(got, want, one.tolerance) && qAlpha(got) == qAlpha(want))
                    << x << "," << y << ": " << std::hex << got << " for " << want;
            }
    }
    EXPECT_FALSE(ImageUtil::getPaintImage(path(QStringLiteral("missing.png"))).has_value());
}

TEST_F(ImageUtilFiles, JpegIsWrittenAtHighestQuality)
{
    // A noisy picture makes the file size depend on the quality.
    QImage noise(64, 64, QImage::Format_RGB32);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            noise.setPixel(x, y, qRgb((x * 37 + y * 91) % 256, (x * y) % 256, (x ^ y) * 4 % 256));
    ASSERT_TRUE(ImageUtil::saveImage(noise, path(QStringLiteral("best.jpg"))));
    // A factor of 1 keeps every column and row, so both files hold the same picture and differ
    // only in how strongly they are compressed.
    ASSERT_TRUE(ImageUtil::saveSubsamplingImage(noise, path(QStringLiteral("plain.jpg")), 1));
    EXPECT_GT(QFile(path(QStringLiteral("best.jpg"))).size(),
              QFile(path(QStringLiteral("plain.jpg"))).size());
}

TEST_F(ImageUtilFiles, UpperCaseSuffixUsesThatWriter)
{
    const QString upper = path(QStringLiteral("Preview.JPEG"));
    ASSERT_TRUE(ImageUtil::saveImage(bands(8, 8), upper));
    // Asks Qt which format it can read the file as, so the check does not rest on the return value
    // of the save alone.
    EXPECT_EQ(QImageReader(upper).format(), QByteArray("jpeg"));
}

TEST_F(ImageUtilFiles, NoSuffixNoWriterOrBadFileGivesNothing)
{
    const QImage image = bands(8, 8);
    // Two names have an empty suffix and the third has one without a writer; both kinds must be
    // refused.
    for (const char *name : {"endsInPoint.", "noPoint", "unknown.xyz"}) {
        SCOPED_TRACE(name);
        const QString target = path(QString::fromLatin1(name));
        EXPECT_FALSE(ImageUtil::saveImage(image, target));
        EXPECT_FALSE(ImageUtil::saveSubsamplingImage(image, target, 2));
        // A refused save must not leave a file behind, as it would if the target were opened
        // before its suffix was checked.
        EXPECT_FALSE(QFile::exists(target));
    }
    EXPECT_FALSE(ImageUtil::saveImage(QImage(), path(QStringLiteral("empty.png"))));
    // Missing parent directories are not created; the save simply fails.
    EXPECT_FALSE(ImageUtil::saveImage(image, path(QStringLiteral("no/such/dir/x.png"))));

    EXPECT_FALSE(ImageUtil::getImage(path(QStringLiteral("missing.png"))).has_value());
    EXPECT_FALSE(ImageUtil::getSubsamplingImage(path(QStringLiteral("missing.png")), 2));

    QFile broken(path(QStringLiteral("broken.png")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // The suffix promises a PNG but the content is plain text, so both readers get past the name
    // and must fail in decoding.
    broken.write("not a picture");
    broken.close();
    EXPECT_FALSE(ImageUtil::getImage(broken.fileName()).has_value());
    EXPECT_FALSE(ImageUtil::getSubsamplingImage(broken.fileName(), 2).has_value());

    ASSERT_TRUE(ImageUtil::saveImage(image, path(QStringLiteral("fine.png"))));
    // The file is readable, so only the factor can cause the failure. A factor of 0 is refused in
    // both directions.
    EXPECT_FALSE(ImageUtil::getSubsamplingImage(path(QStringLiteral("fine.png")), 0));
    EXPECT_FALSE(ImageUtil::saveSubsamplingImage(image, path(QStringLiteral("zero.png")), 0));
}

} // namespace
} // namespace kelp::gui
