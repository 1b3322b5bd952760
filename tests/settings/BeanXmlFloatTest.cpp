// java.lang.Float properties in the bean-XML codec, against a document java.beans.XMLEncoder
// wrote (tests/fixtures/beanxml/float_bean.xml: a bean of four Float properties).
#include "settings/Bean.h"
#include "settings/BeanClass.h"
#include "settings/BeanRegistry.h"
#include "settings/BeanXmlDecoder.h"
#include "settings/BeanXmlEncoder.h"

#include "TestSupport.h"

#include <QtCore/QHash>

#include <gtest/gtest.h>

#include <limits>

namespace kelp::settings {
namespace {

// Property values live in a hash under the property's name, so a test can tell a property that was
// never set (no key) from one set to null (a key holding an invalid QVariant).
class FloatBean : public Bean {
public:
    const BeanClass &beanClass() const override { return floatClass(); }
    QHash<QString, QVariant> values;

    // Built on first use, so the registry's own static can call this whatever the initialisation
    // order; the reference stays valid because the object is static.
    static const BeanClass &floatClass()
    {
        static const BeanClass c(QStringLiteral("kelp.probe.FloatBean"),
                                 [] { return std::make_unique<FloatBean>(); },
                                 {prop("angle"), prop("big"), prop("tenth"), prop("tiny")});
        return c;
    }

private:
    // Both lambdas hold their own copy of the name, since they outlive this call. Their casts are
    // unchecked and right only for a FloatBean, so these properties belong in that class's list
    // alone. Reading an unset name gives an invalid QVariant; writing creates the key even when
    // the value is null.
    static BeanProperty prop(const char *name)
    {
        const QString n = QString::fromLatin1(name);
        return {n, BeanType::of(BeanKind::Float),
                [n](const Bean &b) { return static_cast<const FloatBean &>(b).values.value(n); },
                [n](Bean &b, const QVariant &v) { static_cast<FloatBean &>(b).values[n] = v; }};
    }
};

const BeanRegistry &beanXmlFloatTestRegistry()
{
    static const BeanRegistry r = [] {
        BeanRegistry reg;
        reg.add(FloatBean::floatClass());
        return reg;
    }();
    return r;
}

// Copies the error out before the decoder goes away. The unchecked downcast fits because the
// registry is given FloatBean alone, and a null bean from a refused document stays null through
// release() and the cast.
std::unique_ptr<FloatBean> decode(const QByteArray &xml, QString *error = nullptr)
{
    BeanXmlDecoder decoder(beanXmlFloatTestRegistry());
    std::unique_ptr<Bean> bean = decoder.decode(xml);
    if (error)
        *error = decoder.getError();
    return std::unique_ptr<FloatBean>(static_cast<FloatBean *>(bean.release()));
}

QByteArray document(const QString &element)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<java version=\"17.0.15\" class=\"java.beans.XMLDecoder\">\n"
                          " <object class=\"kelp.probe.FloatBean\">\n"
                          "  <void property=\"angle\">\n   %1\n  </void>\n"
                          " </object>\n</java>\n")
        .arg(element)
        .toUtf8();
}

TEST(BeanXmlFloatTest, WritesAndReadsJavasFloatElements)
{
    FloatBean bean;
    bean.values[QStringLiteral("angle")] = 22.5f;
    bean.values[QStringLiteral("big")] = std::numeric_limits<float>::max();
    bean.values[QStringLiteral("tenth")] = 0.1f;
    bean.values[QStringLiteral("tiny")] = 1.0E-4f;
    const QByteArray expected =
        kelp::test::readAll(kelp::test::fixturePath(QStringLiteral("beanxml/float_bean.xml")));
    ASSERT_FALSE(expected.isEmpty());
    BeanXmlEncoder encoder;
    // Compared byte for byte, layout included. The value 0.1f exposes a detour through double:
    // widened, it would print as 0.10000000149011612.
    EXPECT_EQ(encoder.encode(bean).toStdString(), expected.toStdString())
        << "shortest float text, not the widened double's digits";

    const auto decoded = decode(expected);
    ASSERT_TRUE(decoded);
    for (const QString &name : bean.values.keys()) {
        SCOPED_TRACE(name.toStdString());
        // Checked apart from the value, as toFloat() would also convert a double and hide a wrong
        // type.
        EXPECT_EQ(decoded->values.value(name).typeId(), QMetaType::Float);
        EXPECT_EQ(decoded->values.value(name).toFloat(), bean.values.value(name).toFloat());
    }
}

TEST(BeanXmlFloatTest, ReadingRoundsTheTextOnceLikeJava)
{
    // In the first case the neighbouring floats are about 1.00000011920929 and 1.00000023841858,
    // with the midpoint at 1.000000178813934326171875. The text lies below it by less than a
    // double can resolve, so a double becomes the midpoint itself, and the tie then goes to the
    // even neighbour, here the upper one.
    struct Case {
        const char *name;
        const char *element;
        float expected;
    };
    // Just below the midpoint of two floats: a detour through a double lands on the midpoint
    // and rounds up; Float.parseFloat gives 1.0000001.
    const Case cases[] = {
        {"NearMidpoint", "<float>1.00000017881393432617187499</float>", 1.0000001f},
        {"JavaSuffixAndSign", "<float>+2.5f</float>", 2.5f},
        {"Infinity", "<float>-Infinity</float>", -std::numeric_limits<float>::infinity()},
        {"EarlierDoubleElement", "<double>15.0</double>", 15.0f},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QString error;
        const auto decoded = decode(document(QString::fromLatin1(c.element)), &error);
        ASSERT_TRUE(decoded) << error.toStdString();
        const QVariant v = decoded->values.value(QStringLiteral("angle"));
        // Matters for the double element too: its 15.0 has to arrive as a float variant.
        EXPECT_EQ(v.typeId(), QMetaType::Float);
        EXPECT_EQ(v.toFloat(), c.expected);
    }
}

// As Java's decoder: an unreadable float is null, another type leaves the property as it was
// (both with a warning), and a form outside the closed table refuses the document.
TEST(BeanXmlFloatTest, WhatIsNoFloatIsNullSkippedOrRefused)
{
    struct Case {
        const char *element;
        bool refused;
        bool present; // the setter was called (with null)
    };
    const Case cases[] = {
        {"<float>abc</float>", false, true},
        {"<int>3</int>", false, false},
        {"<float length=\"1\">1.5</float>", true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.element);
        // Used directly and not through decode(), because the warnings are read from the decoder
        // afterwards.
        BeanXmlDecoder decoder(beanXmlFloatTestRegistry());
        const std::unique_ptr<Bean> bean =
            decoder.decode(document(QString::fromLatin1(c.element)));
        EXPECT_EQ(bean == nullptr, c.refused);
        // A refused document gives no bean, so there is nothing to look into below.
        if (c.refused)
            continue;
        EXPECT_FALSE(decoder.getWarnings().isEmpty());
        const auto &values = static_cast<const FloatBean &>(*bean).values;
        EXPECT_EQ(values.contains(QStringLiteral("angle")), c.present);
        // Holds in both remaining cases for different reasons: after "abc" the key exists with a
        // null value, after the int element there is no key and value() returns a default. Only
        // the contains() check tells them apart.
        EXPECT_FALSE(values.value(QStringLiteral("angle")).isValid());
    }
}

} // namespace
} // namespace kelp::settings
