// The RIP engine stand-in fits only the part of a page that the trims and a tile keep: the dots
// must be those of the whole page resampled, mirrored, turned and then cut.
#include "OrbCmykImage.h"

#include <QtCore/QRandomGenerator>

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

namespace kelp::vex::orb {
namespace {

// The seed comes from the size alone, so a failing case fails again with the same dots: 37 x 23
// gives the seed 37 * 131 + 23 = 4870.
OrbCmykImage noise(int width, int height)
{
    OrbCmykImage image = OrbCmykImage::blank(width, height);
    QRandomGenerator random(width * 131 + height);
    for (char &byte : image.px)
        byte = char(random.bounded(256));
    // The two resolutions differ from each other and from the ones the first test asks for, so a
    // part that merely carried over the source's would show up there.
    image.dScanDpi = 50;
    image.dFeedDpi = 70;
    return image;
}

TEST(RipFitPartTest, APartIsTheSameDotsAsTheWholePageCut)
{
    const OrbCmykImage source = noise(37, 23);
    struct Size {
        int width, height;
    };
    // Enlarged with unequal factors, reduced, and kept as it is.
    for (const Size size : {Size{53, 41}, Size{20, 15}, Size{37, 23}}) {
        // 45 is no quarter turn: the frame below keeps its sides unswapped for it, and the part
        // must still match what rotated() gives.
        for (const int degrees : {0, 90, 180, 270, 45}) {
            for (const bool mirror : {false, true}) {
                const bool swap = degrees == 90 || degrees == 270;
                // The kept rectangles are in dots of the turned page, so 53 x 41 turned by 90
                // degrees has a frame of 41 x 53.
                const int w = swap ? size.height : size.width;
                const int h = swap ? size.width : size.height;
                OrbCmykImage whole = source.scaled(size.width, size.height);
                // Set before the turn, so that expected holds whatever rotated() does with them;
                // orbFittedPart is likewise given 720 and 1440 for the unturned page.
                whole.dScanDpi = 720;
                whole.dFeedDpi = 1440;
                // The mirror has to come before the turn: after a quarter turn it would flip the
                // page's other axis.
                if (mirror)
                    whole = whole.mirrored();
                whole = whole.rotated(degrees);
                // The whole frame, a corner, an inner strip, one dot, nothing.
                for (const QRect kept : {QRect(0, 0, w, h), QRect(0, 0, w / 2, h / 3),
                                         QRect(w / 3, 2, w / 2, h - 4), QRect(w - 1, h - 1, 1, 1),
                                         QRect(4, 5, 0, 3)}) {
                    SCOPED_TRACE(testing::Message()
                                 << size.width << "x" << size.height << " turned " << degrees
                                 << (mirror ? " mirrored" : "") << " kept " << kept.x() << ","
                                 << kept.y() << " " << kept.width() << "x" << kept.height());
                    const OrbCmykImage expected =
                        whole.cropped(kept.x(), kept.y(), kept.width(), kept.height());
                    const OrbCmykImage part = orbFittedPart(source, size.width, size.height, 720,
                                                            1440, degrees, mirror, kept);
                    // Both must agree on being null before anything else is compared; a null pair
                    // has no more to check.
                    ASSERT_EQ(part.isNull(), expected.isNull());
                    if (expected.isNull())
                        continue;
                    EXPECT_EQ(part.iWidth, expected.iWidth);
                    EXPECT_EQ(part.iHeight, expected.iHeight);
                    EXPECT_EQ(part.dScanDpi, expected.dScanDpi);
                    EXPECT_EQ(part.dFeedDpi, expected.dFeedDpi);
                    EXPECT_TRUE(part.px == expected.px);
                }
            }
        }
    }
}

// The fitting as it was first written, dot by dot on one thread: bilinear resampling of the
// whole page, the mirror, the quarter turns and the cut, each a pass of its own.
OrbCmykImage fitReference(const OrbCmykImage &source, int width, int height, int degrees,
                          bool mirror, const QRect &kept)
{
    OrbCmykImage scaled = OrbCmykImage::blank(width, height);
    // Source dots per fitted dot, one factor for each axis as the two may differ.
    const double sx = double(source.iWidth) / width, sy = double(source.iHeight) / height;
    for (int y = 0; y < height; ++y) {
        // Dot centres are lined up, hence the halves. Equal sizes give fy = y, a plain copy. With
        // 61 rows fitted to 331, row 0 comes to about -0.41 and row 330 to about 60.41; the clamp
        // holds them at 0 and 60.
        const double fy = std::clamp((y + 0.5) * sy - 0.5, 0.0, double(source.iHeight - 1));
        // As fy is never negative, int() rounds down. On the last source row y1 stays equal to y0
        // instead of reading a row past the image.
        const int y0 = int(fy), y1 = std::min(y0 + 1, source.iHeight - 1);
        const double wy = fy - y0;
        for (int x = 0; x < width; ++x) {
            const double fx = std::clamp((x + 0.5) * sx - 0.5, 0.0, double(source.iWidth - 1));
            const int x0 = int(fx), x1 = std::min(x0 + 1, source.iWidth - 1);
            const double wx = fx - x0;
            const uchar *a = source.at(x0, y0), *b = source.at(x1, y0);
            const uchar *c = source.at(x0, y1), *d = source.at(x1, y1);
            for (int ch = 0; ch < 4; ++ch) {
                const double top = a[ch] + (b[ch] - a[ch]) * wx;
                const double bottom = c[ch] + (d[ch] - c[ch]) * wx;
                // Both weights lie in 0..1, so the blend stays within 0..255 and the cast loses
                // nothing. Halves round up: 10 and 20 at wx 0.25 and wy 0 make 12.5, stored as 13.
                scaled.at(x, y)[ch] = uchar(std::lround(top + (bottom - top) * wy));
            }
        }
    }
    OrbCmykImage mirrored = scaled;
    for (int y = 0; mirror && y < height; ++y)
        for (int x = 0; x < width; ++x)
            std::copy_n(scaled.at(width - 1 - x, y), 4, mirrored.at(x, y));
    // Negative angles and those past a full turn are brought into 0..3 first: -90 gives 3 and 450
    // gives 1. Angles that are no multiple of 90 leave the page unturned.
    const int turns = degrees % 90 != 0 ? 0 : ((degrees % 360 + 360) % 360) / 90;
    const bool swap = turns % 2 == 1;
    OrbCmykImage turned = OrbCmykImage::blank(swap ? height : width, swap ? width : height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // One turn is counter-clockwise: the top right dot (width - 1, 0) lands at (0, 0).
            // Three turns are clockwise and bring (0, 0) to (height - 1, 0).
            const int nx = turns == 1 ? y : turns == 2 ? width - 1 - x : turns == 3 ? height - 1 - y : x;
            const int ny = turns == 1 ? width - 1 - x : turns == 2 ? height - 1 - y : turns == 3 ? x : y;
            std::copy_n(mirrored.at(x, y), 4, turned.at(nx, ny));
        }
    }
    // The cut comes from the image's own cropRect, so this reference does not check the clipping;
    // the last test does, against fixed rectangles.
    const QRect cut = OrbCmykImage::cropRect(QSize(turned.iWidth, turned.iHeight), kept.x(),
                                             kept.y(), kept.width(), kept.height());
    // No resolution is set on the part, so a caller can compare only its size and dots.
    OrbCmykImage part = OrbCmykImage::blank(cut.width(), cut.height());
    for (int y = 0; y < cut.height(); ++y)
        std::copy_n(turned.at(cut.x(), cut.y() + y), qint64(cut.width()) * 4, part.at(0, y));
    return part;
}

// Pages large enough to be fitted in bands on several threads, rendered at the printed size
// (copied, not resampled), a little off it (the usual rounding) and much smaller: every band
// edge, turn, mirror and cut gives the dots of the plain passes.
TEST(RipFitPartTest, BandsOnEveryCoreGiveTheDotsOfThePlainPasses)
{
    constexpr int WIDTH = 403, HEIGHT = 331;
    for (const QSize rendered : {QSize(WIDTH, HEIGHT), QSize(WIDTH + 1, HEIGHT - 1), QSize(97, 61)}) {
        const OrbCmykImage source = noise(rendered.width(), rendered.height());
        for (const int degrees : {0, 90, 180, 270}) {
            for (const bool mirror : {false, true}) {
                const bool swap = degrees % 180 != 0;
                const int w = swap ? HEIGHT : WIDTH, h = swap ? WIDTH : HEIGHT;
                // For the unturned page the second rectangle is 135, 17, 204 x 291: it touches no
                // edge of the 403 x 331 frame, so its rows start and end inside the page's.
                for (const QRect kept : {QRect(0, 0, w, h), QRect(w / 3 + 1, 17, w / 2 + 3, h - 40)}) {
                    SCOPED_TRACE(testing::Message()
                                 << rendered.width() << "x" << rendered.height() << " turned "
                                 << degrees << (mirror ? " mirrored" : "") << " kept " << kept.x()
                                 << "," << kept.y() << " " << kept.width() << "x" << kept.height());
                    const OrbCmykImage expected =
                        fitReference(source, WIDTH, HEIGHT, degrees, mirror, kept);
                    const OrbCmykImage part =
                        orbFittedPart(source, WIDTH, HEIGHT, 720, 720, degrees, mirror, kept);
                    ASSERT_EQ(part.iWidth, expected.iWidth);
                    ASSERT_EQ(part.iHeight, expected.iHeight);
                    EXPECT_TRUE(part.px == expected.px);
                }
            }
        }
    }
}

TEST(RipFitPartTest, CropRectanglesAreClippedToTheImage)
{
    struct Case {
        int x, y, width, height;
        QRect expected;
    };
    const QSize size(10, 8);
    // In turn: wholly inside; over the top left, where 6 x 5 from -3, -2 leaves 3 x 3; over the
    // bottom right; past the right edge, where x is held at 10 and the width is 0 while the height
    // stays 3; and a negative width, which becomes 0.
    for (const Case &c : {Case{2, 3, 4, 2, QRect(2, 3, 4, 2)}, Case{-3, -2, 6, 5, QRect(0, 0, 3, 3)},
                          Case{7, 6, 9, 9, QRect(7, 6, 3, 2)}, Case{12, 1, 3, 3, QRect(10, 1, 0, 3)},
                          Case{4, 4, -2, 2, QRect(4, 4, 0, 2)}}) {
        EXPECT_EQ(OrbCmykImage::cropRect(size, c.x, c.y, c.width, c.height), c.expected)
            << c.x << "," << c.y << " " << c.width << "x" << c.height;
    }
}

} // namespace
} // namespace kelp::vex::orb
