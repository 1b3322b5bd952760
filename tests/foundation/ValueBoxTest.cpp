// The value boxes carry second results out of calls; an empty box must read as "nothing written".
#include "foundation/values/BOOLEAN.h"
#include "foundation/values/BYTE.h"
#include "foundation/values/CHARACTER.h"
#include "foundation/values/DOUBLE.h"
#include "foundation/values/FLOAT.h"
#include "foundation/values/INTEGER.h"
#include "foundation/values/LONG.h"
#include "foundation/values/SHORT.h"
#include "foundation/values/STRING.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace kelp::foundation {
namespace {

// Address of a temporary for the pointer-taking equals, valid for the full expression.
template <class T>
const T *valueBoxTestPtr(const T &value)
{
    return &value;
}

// Each box answers in two ways: the plain getter turns an empty box into zero, and the optional
// getter shows that nothing was written, so a stored 0 and an unwritten box stay distinct.
TEST(ValueBox, FreshBoxReadsZeroAndNoValueUntilSet)
{
    INTEGER box;
    EXPECT_EQ(box.intValue(), 0);
    EXPECT_FALSE(box.getInteger().has_value());
    box.setint(5);
    EXPECT_EQ(box.intValue(), 5);
    EXPECT_EQ(box.getInteger(), 5);
    // nullopt takes the box back to its unwritten state: intValue() gives 0 again, not the earlier
    // 5.
    box.setInteger(std::nullopt);
    EXPECT_FALSE(box.getInteger().has_value());
    EXPECT_EQ(box.intValue(), 0);

    // The callee of a LONG box writes through setlong.
    LONG length;
    EXPECT_FALSE(length.getLong().has_value());
    // The smallest 64-bit value is an ordinary result and must not be mistaken for a mark of
    // emptiness.
    length.setlong(std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(length.longValue(), std::numeric_limits<std::int64_t>::min());

    EXPECT_FALSE(BOOLEAN().booleanValue());
    EXPECT_EQ(BYTE().byteValue(), 0);
    EXPECT_EQ(CHARACTER().charValue(), u'\0');
    EXPECT_EQ(SHORT().shortValue(), 0);
    EXPECT_EQ(FLOAT().floatValue(), 0.0f);
    EXPECT_EQ(DOUBLE().doubleValue(), 0.0);
    EXPECT_TRUE(STRING().getString().isNull());
}

TEST(ValueBox, ConstructorsStoreValueOrNothing)
{
    EXPECT_EQ(BOOLEAN(true).getBoolean(), true);
    // An empty optional passed to the constructor stays empty and is not stored as false.
    EXPECT_FALSE(BOOLEAN(std::optional<bool>()).getBoolean().has_value());
    EXPECT_EQ(BYTE(std::int8_t(-128)).byteValue(), -128);
    EXPECT_EQ(CHARACTER(u'\xFFFF').charValue(), u'\xFFFF');
    EXPECT_EQ(SHORT(std::optional<std::int16_t>(-2)).getShort(), -2);
    EXPECT_EQ(FLOAT(0.1f).floatValue(), 0.1f);
    EXPECT_EQ(DOUBLE(std::optional<double>(2.5)).doubleValue(), 2.5);
}

TEST(ValueBox, StringBoxKeepsEmptyTextApartFromNoText)
{
    STRING box;
    // In Qt an empty literal is not null while QString() is, and the box must keep that difference
    // both in getString() and in equals().
    box.setString(QStringLiteral(""));
    EXPECT_FALSE(box.getString().isNull());
    EXPECT_FALSE(box.equals(valueBoxTestPtr(STRING())));
    box.setString(QString());
    EXPECT_TRUE(box.getString().isNull());
    EXPECT_TRUE(box.equals(valueBoxTestPtr(STRING())));
}

TEST(ValueBox, EqualityIsByValueAndCloneEqualsSource)
{
    INTEGER five(5);
    EXPECT_TRUE(five.equals(&five));
    EXPECT_FALSE(five.equals(nullptr));
    EXPECT_TRUE(five.equals(valueBoxTestPtr(INTEGER(5))));
    EXPECT_FALSE(five.equals(valueBoxTestPtr(INTEGER(6))));
    // An empty box differs from a filled one, yet two empty boxes are equal.
    EXPECT_FALSE(five.equals(valueBoxTestPtr(INTEGER())));
    EXPECT_TRUE(INTEGER().equals(valueBoxTestPtr(INTEGER())));

    // Floating boxes compare like Java's Double.equals, so a clone of NaN equals its source.
    DOUBLE nan(std::nan(""));
    const DOUBLE copy = nan.clone();
    EXPECT_TRUE(copy.equals(&nan));
    // The == operator calls 0.0 and -0.0 equal and NaN unequal to itself; the boxes decide the
    // opposite in both cases.
    EXPECT_FALSE(DOUBLE(0.0).equals(valueBoxTestPtr(DOUBLE(-0.0))));
    EXPECT_TRUE(FLOAT(std::nanf("")) == FLOAT(std::nanf("")));

    STRING text;
    text.setString(QStringLiteral("a"));
    STRING other;
    // The second box is filled from the first one's text, so equality here cannot come from
    // comparing addresses.
    other.setString(text.getString());
    EXPECT_TRUE(other.equals(&text));
}

} // namespace
} // namespace kelp::foundation
