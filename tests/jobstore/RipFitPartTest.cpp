// The RIP engine stand-in fits only the part of a page that the trims and a tile keep: the dots
// must be those of the whole page resampled, mirrored, turned and then cut.
#include "OrbCmykImage.h"

#include <QtCore/QRandomGenerator>

#include <gtest/gtest.h>

namespace kelp::vex::orb {
namespace {

OrbCmykImage noise(int width, int height)
{
    OrbCmykImage image = OrbCmykImage::blank(width, height);
    QRandomGenerator random(width * 131 + height);
    for (char &byte : image.px)
        byte = char(random.bounded(256));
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
        for (const int degrees : {0, 90, 180, 270, 45}) {
            for (const bool mirror : {false, true}) {
                const bool swap = degrees == 90 || degrees == 270;
                const int w = swap ? size.height : size.width;
                const int h = swap ? size.width : size.height;
                OrbCmykImage whole = source.scaled(size.width, size.height);
                whole.dScanDpi = 720;
                whole.dFeedDpi = 1440;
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

TEST(RipFitPartTest, CropRectanglesAreClippedToTheImage)
{
    struct Case {
        int x, y, width, height;
        QRect expected;
    };
    const QSize size(10, 8);
    for (const Case &c : {Case{2, 3, 4, 2, QRect(2, 3, 4, 2)}, Case{-3, -2, 6, 5, QRect(0, 0, 3, 3)},
                          Case{7, 6, 9, 9, QRect(7, 6, 3, 2)}, Case{12, 1, 3, 3, QRect(10, 1, 0, 3)},
                          Case{4, 4, -2, 2, QRect(4, 4, 0, 2)}}) {
        EXPECT_EQ(OrbCmykImage::cropRect(size, c.x, c.y, c.width, c.height), c.expected)
            << c.x << "," << c.y << " " << c.width << "x" << c.height;
    }
}

} // namespace
} // namespace kelp::vex::orb
