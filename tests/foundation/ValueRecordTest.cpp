// Size, point, rectangle and colour records: exact equality, NaN handling and the packed pixel.
#include "foundation/values/Cmyk.h"
#include "foundation/values/DimDouble.h"
#include "foundation/values/Lab.h"
#include "foundation/values/PtDouble.h"
#include "foundation/values/RectDouble.h"
#include "foundation/values/Rgb.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace kelp::foundation {
namespace {

// Address of a temporary for the pointer-taking equals, valid for the full expression.
template <class T>
const T *valueRecordTestPtr(const T &value)
{
    return &value;
}

TEST(ValueRecord, NaNFieldEqualsOnlyTheSameObject)
{
    // NaN is unequal to itself, so a field-by-field comparison of a record with its clone fails.
    // Only the identity check in equals() makes the same object equal; the value boxes treat NaN
    // the other way.
    const RectDouble rect(1, std::nan(""), 3, 4);
    const RectDouble copy = rect.clone();
    EXPECT_TRUE(rect.equals(&rect));
    EXPECT_FALSE(rect.equals(&copy));
    EXPECT_FALSE(rect == copy);

    const Lab lab(50, std::nan(""), 0);
    EXPECT_TRUE(lab.equals(&lab));
    // The copy has the same three components, but its NaN keeps it unequal to the source.
    EXPECT_FALSE(lab.equals(valueRecordTestPtr(Lab(lab))));
}

TEST(ValueRecord, EveryFieldTakesPartInEquality)
{
    const RectDouble base(1, 2, 3, 4);
    // The next double above 4.0 is larger by 2^-50, so even the smallest tolerance in equals()
    // would make the last variant pass as equal.
    const double oneUlpAbove = std::nextafter(4.0, 5.0);
    // Each variant changes a single field of base, so a field left out of the comparison shows up
    // as one failing trace.
    const RectDouble variants[] = {
        {9, 2, 3, 4}, {1, 9, 3, 4}, {1, 2, 9, 4}, {1, 2, 3, oneUlpAbove}};
    for (const RectDouble &other : variants) {
        SCOPED_TRACE(testing::Message() << other.getX() << ' ' << other.getY() << ' '
                                        << other.getWidth() << ' ' << other.getHeight());
        EXPECT_FALSE(base.equals(&other));
    }
    EXPECT_TRUE(base.equals(valueRecordTestPtr(RectDouble(1, 2, 3, 4))));
    EXPECT_FALSE(base.equals(nullptr));
    EXPECT_TRUE(PtDouble().equals(valueRecordTestPtr(PtDouble(0, 0))));
    EXPECT_FALSE(PtDouble(1, 2).equals(valueRecordTestPtr(PtDouble(2, 1))));
    EXPECT_FALSE(Cmyk(1, 2, 3, 4).equals(valueRecordTestPtr(Cmyk(1, 2, 4, 3))));
    EXPECT_FALSE(Rgb(1, 2, 3).equals(valueRecordTestPtr(Rgb(3, 2, 1))));
}

TEST(ValueRecord, DimDoubleRatiosAndExchange)
{
    // Floating division by zero gives infinity, not an error: 2/0 is infinite, and 0/2 is 0.
    const DimDouble flat(2, 0);
    EXPECT_EQ(flat.getWhRatio(), std::numeric_limits<double>::infinity());
    EXPECT_EQ(flat.getHwRatio(), 0.0);

    DimDouble size(3, 4);
    // The swap happens in place: 3 by 4 becomes 4 by 3, and the ratio follows the new width.
    size.exchange();
    EXPECT_EQ(size.getWidth(), 4.0);
    EXPECT_EQ(size.getHeight(), 3.0);
    EXPECT_DOUBLE_EQ(size.getWhRatio(), 4.0 / 3.0);
}

TEST(ValueRecord, CmykFromPackedKcmyPixel)
{
    // K sits in the top byte, followed by C, M and Y: 0x11 is 17, 0x22 is 34, 0x33 is 51 and 0x44
    // is 68.
    const Cmyk cmyk = Cmyk::fromKcmy(0x11223344u);  // bytes 17, 34, 51, 68
    EXPECT_EQ(cmyk.getK(), 17);
    EXPECT_EQ(cmyk.getC(), 34);
    EXPECT_EQ(cmyk.getM(), 51);
    EXPECT_EQ(cmyk.getY(), 68);

    // Full bytes stay 255: no sign from the top bit spreads into a component.
    const Cmyk dark = Cmyk::fromKcmy(0xFF80FF00u);
    // The constructor takes C, M, Y, K while the pixel starts with K: FF, 80, FF, 00 reads as K
    // 255, C 128, M 255, Y 0.
    EXPECT_EQ(dark, Cmyk(128, 255, 0, 255));
}

} // namespace
} // namespace kelp::foundation
