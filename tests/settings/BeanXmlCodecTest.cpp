// Bean-XML codec against documents written by java.beans.XMLEncoder (tests/fixtures/beanxml,
// made by scripts/java/MakeBeanXmlFixtures.java) and against hostile or broken documents.
#include "settings/Bean.h"
#include "settings/BeanClass.h"
#include "settings/BeanRegistry.h"
#include "settings/BeanXmlDecoder.h"
#include "settings/BeanXmlEncoder.h"
#include "settings/BeanXmlScan.h"

#include "foundation/values/Cmyk.h"
#include "foundation/values/DimDouble.h"
#include "foundation/values/Lab.h"
#include "foundation/values/PtDouble.h"
#include "foundation/values/RectDouble.h"
#include "foundation/values/Rgb.h"

#include "TestSupport.h"

#include <QtCore/QDateTime>
#include <QtCore/QHash>
#include <QtCore/QPoint>
#include <QtCore/QSize>

#include <gtest/gtest.h>

#include <functional>

namespace kelp::settings {
namespace {

namespace f = kelp::foundation;

// A bean whose properties live in a map, so the property tables below are all a class needs.
class MapBean : public Bean {
public:
    // Only the address of the class is kept, so the BeanClass must outlive the bean. The classes
    // used here are function-local statics and do.
    explicit MapBean(const BeanClass &cls) : i_cls(&cls) {}
    const BeanClass &beanClass() const override { return *i_cls; }
    // Three states matter: a key that is absent (the setter was never called), a key holding an
    // invalid QVariant (an explicit null), and a real value. The getters made by prop() return an
    // invalid QVariant for the first two, so a test that must tell them apart looks into this map
    // directly.
    QHash<QString, QVariant> values;

private:
    const BeanClass *i_cls;
};

// Builds getter and setter for one entry of the values map. The name is captured by value because
// both functions live as long as the class. The unchecked casts demand that a class built with
// prop() creates nothing but MapBean objects.
BeanProperty prop(const QString &name, const BeanType &type)
{
    return {name, type,
            [name](const Bean &b) { return static_cast<const MapBean &>(b).values.value(name); },
            [name](Bean &b, const QVariant &v) { static_cast<MapBean &>(b).values[name] = v; }};
}

BeanType of(BeanKind k)
{
    return BeanType::of(k);
}

const BeanClass &childClass();

const BeanClass &childClass()
{
    // The factory calls childClass() again. That works because it runs only when a bean is made,
    // after this static is ready; creating a child during its initialisation would re-enter it.
    // The position of a property matters too: the grid test fetches "grid" as number 2, so new
    // properties belong at the end.
    static const BeanClass c(QStringLiteral("kelp.probe.ProbeChild"),
                             [] { return std::make_unique<MapBean>(childClass()); },
                             {prop(QStringLiteral("weight"), of(BeanKind::Integer)),
                              prop(QStringLiteral("label"), of(BeanKind::String)),
                              prop(QStringLiteral("grid"),
                                   BeanType::array(BeanType::array(of(BeanKind::Integer)))),
                              prop(QStringLiteral("scale"), of(BeanKind::Float))});
    return c;
}

const BeanClass &probeClass();

// Declared in an order of its own: the file order is Java's (by name), not the table's.
const BeanClass &probeClass()
{
    // The table has one property for each kind of value the codec handles. The values the factory
    // sets are what a new object holds, and the encoder leaves out what equals them: limit 7 is
    // not written, limit 9 is, and limit null is written as an explicit null. Changing a starting
    // value therefore changes which elements the fixture files must contain.
    static const BeanClass c(
        QStringLiteral("kelp.probe.ProbeBean"),
        [] {
            auto b = std::make_unique<MapBean>(probeClass());
            b->values[QStringLiteral("limit")] = 7;
            // Starts as an empty list and not as null, so that a document can add to the list
            // already in the object.
            b->values[QStringLiteral("pending")] = QVariantList();
            b->values[QStringLiteral("frame")] = QSize(3, 4);
            b->values[QStringLiteral("shift")] = 0.0;
            // A QString built from an empty Latin-1 text is empty but not null, which keeps ""
            // apart from null. A default-constructed QString would be null.
            b->values[QStringLiteral("note")] = QString(QLatin1String(""));
            return b;
        },
        {prop(QStringLiteral("_VERSION"), of(BeanKind::String)),
         prop(QStringLiteral("ZOrder"), of(BeanKind::Integer)),
         prop(QStringLiteral("count"), of(BeanKind::Integer)),
         prop(QStringLiteral("limit"), of(BeanKind::Integer)),
         prop(QStringLiteral("size"), of(BeanKind::Long)),
         prop(QStringLiteral("ratio"), of(BeanKind::Double)),
         prop(QStringLiteral("enabled"), of(BeanKind::Boolean)),
         prop(QStringLiteral("name"), of(BeanKind::String)),
         prop(QStringLiteral("colorMachting"), of(BeanKind::String)),
         prop(QStringLiteral("stamp"), of(BeanKind::Date)),
         prop(QStringLiteral("dim"), of(BeanKind::DimDouble)),
         prop(QStringLiteral("pt"), of(BeanKind::PtDouble)),
         prop(QStringLiteral("rect"), of(BeanKind::RectDouble)),
         prop(QStringLiteral("cmyk"), of(BeanKind::Cmyk)),
         prop(QStringLiteral("lab"), of(BeanKind::Lab)),
         prop(QStringLiteral("rgb"), of(BeanKind::Rgb)),
         prop(QStringLiteral("names"), BeanType::array(of(BeanKind::String))),
         prop(QStringLiteral("codes"), BeanType::array(of(BeanKind::Integer))),
         prop(QStringLiteral("items"), BeanType::list(of(BeanKind::String))),
         prop(QStringLiteral("pending"), BeanType::list(of(BeanKind::String))),
         prop(QStringLiteral("tags"), BeanType::sortedSet(of(BeanKind::Integer))),
         prop(QStringLiteral("table"), BeanType::map(of(BeanKind::String), of(BeanKind::Integer))),
         prop(QStringLiteral("child"), BeanType::bean(QStringLiteral("kelp.probe.ProbeChild"))),
         prop(QStringLiteral("children"),
              BeanType::list(BeanType::bean(QStringLiteral("kelp.probe.ProbeChild")))),
         prop(QStringLiteral("area"), of(BeanKind::Dimension)),
         prop(QStringLiteral("spot"), of(BeanKind::Point)),
         prop(QStringLiteral("frame"), of(BeanKind::Dimension)),
         prop(QStringLiteral("marks"), BeanType::array(of(BeanKind::Point))),
         prop(QStringLiteral("shift"), of(BeanKind::Double)),
         prop(QStringLiteral("note"), of(BeanKind::String))});
    return c;
}

// The whole set of classes a document may name in these tests. It is built once and shared, since
// the decoders only read it.
const BeanRegistry &beanXmlCodecTestRegistry()
{
    static const BeanRegistry r = [] {
        BeanRegistry reg;
        reg.add(probeClass());
        reg.add(childClass());
        return reg;
    }();
    return r;
}

std::unique_ptr<MapBean> newProbe()
{
    // newInstance() hands over a pointer to the base type. Ownership is released and taken up
    // again at once under the real type, which is sound because probeClass()'s factory makes
    // MapBean objects.
    return std::unique_ptr<MapBean>(static_cast<MapBean *>(probeClass().newInstance().release()));
}

// An invalid argument leaves the property untouched instead of setting it to null. So
// child(QVariant(), 1) is a child with weight 1 whose label was never set.
QVariant child(const QVariant &label, const QVariant &weight)
{
    auto c = std::make_shared<MapBean>(childClass());
    if (label.isValid())
        c->values[QStringLiteral("label")] = label;
    if (weight.isValid())
        c->values[QStringLiteral("weight")] = weight;
    // A QVariant has to be copyable, so the child is held through a shared pointer; copies of the
    // value refer to the same bean.
    return QVariant::fromValue(BeanPtr(c));
}

// The same values MakeBeanXmlFixtures.java gives its beans.
std::unique_ptr<MapBean> fullProbe()
{
    auto b = newProbe();
    auto &v = b->values;
    v[QStringLiteral("_VERSION")] = QStringLiteral("2.10");
    v[QStringLiteral("ZOrder")] = 3;
    v[QStringLiteral("count")] = -42;
    // A new object already has limit 7, so a different number is needed for the element to be
    // written.
    v[QStringLiteral("limit")] = 9;
    // Too large for 32 bits, so a path that narrows the value to int would be noticed.
    v[QStringLiteral("size")] = qlonglong(1234567890123);
    v[QStringLiteral("ratio")] = 0.1;
    v[QStringLiteral("enabled")] = true;
    // Holds the characters with a special meaning in XML, angle brackets, ampersand and both
    // quotes, followed by two letters outside ASCII that take two and three bytes in UTF-8.
    v[QStringLiteral("name")] = QString::fromUtf8("A<b> & \"c\" 'd' \u00e9\u65e5");
    // A new object has no value here, so the empty text is a change and must be written.
    v[QStringLiteral("colorMachting")] = QString(QLatin1String(""));
    // The last three digits are milliseconds, so a codec that kept whole seconds only would lose
    // 123 and fail.
    v[QStringLiteral("stamp")] = QDateTime::fromMSecsSinceEpoch(1700000000123, Qt::UTC);
    v[QStringLiteral("dim")] = QVariant::fromValue(f::DimDouble(210.0, 297.5));
    v[QStringLiteral("pt")] = QVariant::fromValue(f::PtDouble(-1.5, 0.0));
    // Java switches to exponent form from ten million upwards and below one thousandth, so 1.0e10
    // and 1.0e-4 exercise both sides while 1.0 and 2.0 stay in plain form.
    v[QStringLiteral("rect")] = QVariant::fromValue(f::RectDouble(1.0, 2.0, 1.0e10, 1.0e-4));
    v[QStringLiteral("cmyk")] = QVariant::fromValue(f::Cmyk(10, 20, 30, 255));
    v[QStringLiteral("lab")] = QVariant::fromValue(f::Lab(50.0, -12.25, 3.0));
    v[QStringLiteral("rgb")] = QVariant::fromValue(f::Rgb(1, 0, 3));
    // The gap in the middle must survive: "three" has to stay at index 2 and not move up to 1.
    v[QStringLiteral("names")] =
        QVariantList{QStringLiteral("one"), QVariant(), QStringLiteral("three")};
    // Starts with a gap and ends with a zero. The zero is a value of its own and must not be
    // treated like the null beside it.
    v[QStringLiteral("codes")] = QVariantList{QVariant(), 5, 0};
    v[QStringLiteral("items")] = QVariantList{QStringLiteral("x"), QStringLiteral("y")};
    v[QStringLiteral("pending")] = QVariantList{QStringLiteral("queued")};
    // Unsorted on purpose: the set and the map are written in key order.
    v[QStringLiteral("tags")] = QVariantList{30, 10, 20};
    v[QStringLiteral("table")] =
        QVariant::fromValue(BeanMap{{QStringLiteral("b"), 2}, {QStringLiteral("a"), 1}});
    v[QStringLiteral("child")] = child(QStringLiteral("inner"), QVariant());
    v[QStringLiteral("children")] =
        QVariantList{child(QVariant(), 1), child(QStringLiteral("second"), QVariant())};
    return b;
}

std::unique_ptr<MapBean> fewProbe()
{
    auto b = newProbe();
    // Zero and false look like defaults, but a new object has neither count nor enabled set, so
    // both must be written.
    b->values[QStringLiteral("count")] = 0;
    b->values[QStringLiteral("enabled")] = false;
    // Null differs from the 7 of a new object and so has to appear as an explicit null element;
    // leaving it out would bring the 7 back on reading.
    b->values[QStringLiteral("limit")] = QVariant();
    return b;
}

std::unique_ptr<MapBean> sameAsNewProbe()
{
    auto b = newProbe();
    b->values[QStringLiteral("limit")] = 7; // equal to a new object's value: not written
    return b;
}

// Characters XML cannot carry travel as <char code="#hex"/>, CR as a character reference.
std::unique_ptr<MapBean> charsProbe()
{
    auto b = newProbe();
    // CR, LF and tab stand together because an XML reader turns a bare CR LF into LF, so the CR
    // must be protected while the others may stay. The last four bytes are one character that a
    // QString holds as a surrogate pair, which has to be written as one character.
    b->values[QStringLiteral("name")] = QString(QChar(0x01)) + QStringLiteral("ctl") + QChar(0x1F) +
                                        QStringLiteral("\r\n\t") +
                                        QString::fromUtf8("\xF0\x9F\x8E\xA8");
    return b;
}

std::unique_ptr<MapBean> awtProbe()
{
    auto b = newProbe();
    // A width of zero is a value and must be written beside the 7.
    b->values[QStringLiteral("area")] = QSize(0, 7);
    b->values[QStringLiteral("spot")] = QPoint(5, -2);
    // Only the width differs from the 3 by 4 of a new object; the height stays equal.
    b->values[QStringLiteral("frame")] = QSize(9, 4);
    // The null sits between two points, and the last one is (0, 0), so a gap and a point at the
    // origin must come out differently.
    b->values[QStringLiteral("marks")] = QVariantList{QPoint(1, 2), QVariant(), QPoint(0, 0)};
    return b;
}

// Values Java tells apart: "" and null, -0.0 and 0.0; U+FEFF and lone surrogates kept.
std::unique_ptr<MapBean> edgeProbe()
{
    auto b = newProbe();
    auto &v = b->values;
    // The first surrogate is followed by a space and the second preceded by one, so neither
    // belongs to a pair. The text then ends with a true pair, so both treatments are needed within
    // one string.
    v[QStringLiteral("name")] = QString(QChar(0xFEFF)) + QStringLiteral("bom ") + QChar(0xD800) +
                                QStringLiteral(" high ") + QChar(0xDC00) + QStringLiteral(" low ") +
                                QString::fromUtf8("\xF0\x9F\x8E\xA8") + QStringLiteral(" pair");
    v[QStringLiteral("colorMachting")] = QString(QLatin1String(""));
    // A new object has the empty text here, so null is a change although both would print as
    // nothing.
    v[QStringLiteral("note")] = QVariant();
    // A new object holds 0.0, and -0.0 == 0.0 is true for doubles, so a plain comparison would
    // call this unchanged and leave it out. The sign has to be part of the comparison.
    v[QStringLiteral("shift")] = -0.0;
    v[QStringLiteral("pt")] = QVariant::fromValue(f::PtDouble(-0.0, 0.0));
    v[QStringLiteral("items")] =
        QVariantList{QString(QLatin1String("")), QVariant(), QStringLiteral("x")};
    return b;
}

// Ties a fixture file to the function that builds the same bean. make returns a new bean on each
// call, so the encoding and decoding tests share no object.
struct FixtureCase {
    const char *file;
    std::function<std::unique_ptr<MapBean>()> make;
};

const FixtureCase c_fixtures[] = {
    {"probe_full.xml", fullProbe},
    {"probe_few.xml", fewProbe},
    {"probe_default.xml", sameAsNewProbe},
    {"probe_chars.xml", charsProbe},
    {"probe_awt.xml", awtProbe},
    {"probe_edge.xml", edgeProbe},
};

QByteArray fixture(const char *file)
{
    return kelp::test::readAll(
        kelp::test::fixturePath(QStringLiteral("beanxml/") + QLatin1String(file)));
}

// Compares whole documents byte for byte, so element order, indentation and number forms count,
// not only the values.
TEST(BeanXmlCodecTest, EncodesJavasBytes)
{
    for (const FixtureCase &c : c_fixtures) {
        SCOPED_TRACE(c.file);
        const QByteArray expected = fixture(c.file);
        // An empty fixture is reported as such here, before its contents are compared with
        // anything.
        ASSERT_FALSE(expected.isEmpty());
        BeanXmlEncoder encoder;
        EXPECT_EQ(encoder.encode(*c.make()).toStdString(), expected.toStdString());
    }
}

// Runs the fixtures in the other direction: each document must give a bean equal, property by
// property, to the one the encoder test starts from.
TEST(BeanXmlCodecTest, DecodesJavasDocumentsThroughSetters)
{
    for (const FixtureCase &c : c_fixtures) {
        SCOPED_TRACE(c.file);
        BeanXmlDecoder decoder(beanXmlCodecTestRegistry());
        const std::unique_ptr<Bean> decoded = decoder.decode(fixture(c.file));
        ASSERT_NE(decoded, nullptr) << decoder.getError().toStdString();
        EXPECT_TRUE(decoder.getWarnings().isEmpty());
        // Comparing addresses is enough, because each class description is a single static object.
        ASSERT_EQ(&decoded->beanClass(), &probeClass());
        const auto expected = c.make();
        // Goes through the whole property table and not only the values the fixture sets, so a
        // property the decoder filled without being asked shows up as well.
        for (const BeanProperty &p : probeClass().getProperties()) {
            SCOPED_TRACE(p.name.toStdString());
            // A plain QVariant comparison would not do: the expected tags are listed as 30, 10, 20
            // while the decoded set is sorted, and nested beans are separate objects behind
            // different pointers. valuesEqual() compares by the property's type.
            EXPECT_TRUE(BeanXmlEncoder::valuesEqual(p.type, p.get(*decoded), p.get(*expected)))
                << p.get(*decoded).toString().toStdString();
        }
    }
}

TEST(BeanXmlCodecTest, ArrayOfArraysAndSinglePrecisionAsJavaWritesThem)
{
    // Java writes the outer array's component as "[Ljava.lang.Integer;"; a gap stays null and
    // an empty row stays empty. A Float is written in its own shortest form ("0.1", not the
    // double nearest to it).
    MapBean grid(childClass());
    // Four rows: two entries, null, empty, and one entry. The null row and the empty one must
    // remain different in the file and after reading.
    const QVariant rows =
        QVariantList{QVariantList{1, 2}, QVariant(), QVariantList{}, QVariantList{5}};
    grid.values[QStringLiteral("grid")] = rows;
    grid.values[QStringLiteral("scale")] = 0.1f;
    const QByteArray expected = fixture("probe_grid.xml");
    BeanXmlEncoder encoder;
    EXPECT_EQ(encoder.encode(grid).toStdString(), expected.toStdString());

    BeanXmlDecoder decoder(beanXmlCodecTestRegistry());
    const std::unique_ptr<Bean> decoded = decoder.decode(expected);
    ASSERT_NE(decoded, nullptr) << decoder.getError().toStdString();
    const auto &values = static_cast<MapBean &>(*decoded).values;
    // Index 2 is "grid" in the property table of childClass(). The type is needed so that the rows
    // are compared as arrays of arrays.
    EXPECT_TRUE(BeanXmlEncoder::valuesEqual(childClass().getProperties().at(2).type,
                                            values.value(QStringLiteral("grid")), rows));
    // The stored type is checked as well, because toFloat() would also convert a double and hide
    // that the value had been read with the wrong precision.
    EXPECT_EQ(values.value(QStringLiteral("scale")).typeId(), QMetaType::Float);
    EXPECT_EQ(values.value(QStringLiteral("scale")).toFloat(), 0.1f);
}

TEST(BeanXmlCodecTest, DecodedSetAndMapAreSortedAndAbsentStaysAbsent)
{
    BeanXmlDecoder decoder(beanXmlCodecTestRegistry());
    const auto decoded = decoder.decode(fixture("probe_few.xml"));
    ASSERT_NE(decoded, nullptr);
    const auto &values = static_cast<const MapBean &>(*decoded).values;
    EXPECT_FALSE(values.contains(QStringLiteral("name"))); // setter never called
    EXPECT_TRUE(values.contains(QStringLiteral("limit"))); // explicit <null/> is set
    EXPECT_FALSE(values.value(QStringLiteral("limit")).isValid());

    // The sets and maps here are named as the unsorted Java classes and filled out of order with
    // repeats, to show that the result depends on the property's type and not on the class in the
    // document.
    const QByteArray unordered = R"(<?xml version="1.0" encoding="UTF-8"?>
<java version="17.0.15" class="java.beans.XMLDecoder">
 <object class="kelp.probe.ProbeBean">
  <void property="tags"><object class="java.util.HashSet">
   <void method="add"><int>5</int></void><void method="add"><int>-1</int></void>
   <void method="add"><int>5</int></void></object></void>
  <void property="table"><object class="java.util.HashMap">
   <void method="put"><string>z</string><int>1</int></void>
   <void method="put"><string>a</string><null/></void>
   <void method="put"><string>z</string><int>7</int></void></object></void>
 </object>
</java>
)";
    // The same decoder object reads a second document, so nothing from the first may show in the
    // result.
    const auto other = decoder.decode(unordered);
    ASSERT_NE(other, nullptr) << decoder.getError().toStdString();
    const auto &v = static_cast<const MapBean &>(*other).values;
    // Adding 5, -1 and 5 again leaves -1, 5: sorted, with the repeat dropped.
    EXPECT_EQ(v.value(QStringLiteral("tags")), QVariant(QVariantList{-1, 5}));
    const BeanMap map = v.value(QStringLiteral("table")).value<BeanMap>();
    // Three puts under two keys leave two entries; the size is asserted first because the lines
    // below index into the map. Key "a" comes first although "z" was put before it, and its null
    // value is kept as an entry.
    ASSERT_EQ(map.size(), 2);
    EXPECT_EQ(map[0].first, QVariant(QStringLiteral("a")));
    EXPECT_FALSE(map[0].second.isValid());
    EXPECT_EQ(map[1].first, QVariant(QStringLiteral("z")));
    // A key put again keeps its place and takes the value put last.
    EXPECT_EQ(map[1].second, QVariant(7));
}

// Encodes and decodes without a fixture, so it shows that the two halves agree on each text, not
// that the bytes are Java's; the fixture tests cover that.
TEST(BeanXmlCodecTest, TextsKeepEveryCharacterThroughARoundTrip)
{
    // Each text holds something that XML reading tends to change: line ends, control characters,
    // outer spaces, markup, a leading byte order mark, unpaired surrogates, and nothing at all. In
    // the sixth text no high surrogate is directly followed by a low one, so none of the four may
    // be joined into a pair.
    const QString texts[] = {
        QStringLiteral("line\r\nnext\ttab"),
        QString(QChar(0x01)) + QStringLiteral("ctl") + QChar(0x1F),
        QStringLiteral("  padded  "),
        QString::fromUtf8("\xF0\x9F\x8E\xA8 <&> \"'"),
        QString(QChar(0xFEFF)) + QStringLiteral("after a byte order mark"),
        QString(QChar(0xD800)) + QStringLiteral("lone ") + QChar(0xDC00) + QChar(0xDC00) +
            QChar(0xD800),
        QString(QLatin1String("")),
    };
    for (const QString &text : texts) {
        SCOPED_TRACE(text.toStdString());
        auto bean = newProbe();
        bean->values[QStringLiteral("name")] = text;
        BeanXmlEncoder encoder;
        const QByteArray xml = encoder.encode(*bean);
        BeanXmlDecoder decoder(beanXmlCodecTestRegistry());
        const auto decoded = decoder.decode(xml);
        ASSERT_NE(decoded, nullptr) << decoder.getError().toStdString() << xml.toStdString();
        const QString read =
            static_cast<const MapBean &>(*decoded).values.value(QStringLiteral("name")).toString();
        // QString treats a null and an empty string as equal, so this comparison cannot tell them
        // apart; the next check is what separates them.
        EXPECT_EQ(read, text);
        EXPECT_FALSE(read.isNull()); // the empty text is a value, not null
    }
}

// A document may hold a property the class no longer has. The unknown one stands first, so reading
// count as 4 afterwards shows that decoding went on past it.
TEST(BeanXmlCodecTest, PropertyMissingFromTheClassIsSkippedWithAWarning)
{
    const QByteArray xml = R"(<?xml version="1.0" encoding="UTF-8"?>
<java version="17.0.15" class="java.beans.XMLDecoder">
 <object class="kelp.probe.ProbeBean">
  <void property="retired"><int>1</int></void>
  <void property="count"><int>4</int></void>
 </object>
</java>
)";
    BeanXmlDecoder decoder(beanXmlCodecTestRegistry());
    const auto decoded = decoder.decode(xml);
    ASSERT_NE(decoded, nullptr) << decoder.getError().toStdString();
    EXPECT_EQ(static_cast<const MapBean &>(*decoded).values.value(QStringLiteral("count")),
              QVariant(4));
    // Exactly one warning, asserted before front() is used, and it has to name the skipped
    // property.
    ASSERT_EQ(decoder.getWarnings().size(), 1);
    EXPECT_TRUE(decoder.getWarnings().front().contains(QStringLiteral("retired")));
}

// Puts a body into the declaration and root element these tests share. The body is taken as C text
// and copied into the result, so it ends at the first zero byte and the pointer has to last only
// for the call.
QByteArray wrap(const char *body)
{
    return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<java version=\"17.0.15\" class=\"java.beans.XMLDecoder\">\n") +
           body + "\n</java>\n";
}

// Each document asks for something a bean document may not contain, or is not proper XML. All must
// give no bean at all, not a partly filled one.
TEST(BeanXmlCodecTest, RefusesWhatIsNotAKnownBeanDocument)
{
    // Builds 5000 nested objects with matching end tags. The document is well formed, so its depth
    // has to be what refuses it, and the error text is checked for just that.
    const QByteArray deep = [] {
        QByteArray open, close;
        for (int i = 0; i < 5000; ++i) {
            open += "<void property=\"child\"><object class=\"kelp.probe.ProbeChild\">";
            close += "</object></void>";
        }
        return wrap("<object class=\"kelp.probe.ProbeBean\">" + open + close + "</object>");
    }();
    struct Case {
        const char *what;
        // A byte array and not C text, because one case begins with a zero byte: its explicit
        // length of 9 keeps that byte and the eight after it.
        QByteArray xml;
        const char *reason; // part of the error text: refused for this reason, not another
    } const cases[] = {
        {"unregistered class", wrap(R"(<object class="java.lang.ProcessBuilder"/>)"),
         "not allowed"},
        {"exec call",
         wrap(
             R"(<object class="java.lang.Runtime" method="getRuntime"><void method="exec"><string>rm</string></void></object>)"),
         "not allowed"},
        {"method on a bean",
         wrap(
             R"(<object class="kelp.probe.ProbeBean"><void method="exec"><string>x</string></void></object>)"),
         "not a property statement"},
        {"setter called as method",
         wrap(
             R"(<object class="kelp.probe.ProbeBean"><void method="setCount"><int>1</int></void></object>)"),
         "not a property statement"},
        {"unregistered class in a property",
         wrap(
             R"(<object class="kelp.probe.ProbeBean"><void property="child"><object class="javax.swing.JFrame"/></void></object>)"),
         "javax.swing.JFrame"},
        {"static field",
         wrap(
             R"(<object class="kelp.probe.ProbeBean"><void property="name"><object class="java.lang.System" field="out"/></void></object>)"),
         "form not allowed"},
        {"clear on a collection",
         wrap(
             R"(<object class="kelp.probe.ProbeBean"><void property="pending"><void method="clear"/></void></object>)"),
         "\"clear\" is not allowed"},
        {"class element",
         wrap(
             R"(<object class="kelp.probe.ProbeBean"><void property="name"><class>java.lang.Runtime</class></void></object>)"),
         "<class> is not allowed"},
        {"control character in a name",
         wrap(
             R"(<object class="kelp.probe.ProbeBean"><void property="co&#1;unt"><int>4</int></void></object>)"),
         "malformed XML"},
        {"attribute on a number",
         wrap(
             R"(<object class="kelp.probe.ProbeBean"><void property="count"><int method="x">4</int></void></object>)"),
         "form not allowed"},
        {"huge array",
         wrap(
             R"(<object class="kelp.probe.ProbeBean"><void property="names"><array class="java.lang.String" length="2000000000"/></void></object>)"),
         "bad array length"},
        {"top object is no bean", wrap(R"(<object class="java.util.ArrayList"/>)"),
         "java.util.ArrayList"},
        {"malformed",
         QByteArray("<?xml version=\"1.0\"?><java><object class=\"kelp.probe.ProbeBean\">"),
         "malformed XML"},
        {"not XML", QByteArray("\x00\x01garbage", 9), "malformed XML"},
        {"empty", QByteArray(), "malformed XML"},
        {"entity expansion",
         QByteArray("<?xml version=\"1.0\"?><!DOCTYPE java [<!ENTITY a \"aaaaaaaaaa\">"
                    "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">]>"
                    "<java><object class=\"kelp.probe.ProbeBean\"><void property=\"name\">"
                    "<string>&b;</string></void></object></java>"),
         "document type"},
        {"nested too deep", deep, "too deeply"},
        {"field read of another class",
         wrap(
             R"(<object class="kelp.probe.ProbeBean"><void property="spot"><object class="java.awt.Point" id="P"><void class="java.lang.System" method="getField"><string>out</string><void method="set"><object idref="P"/><int>1</int></void></void></object></void></object>)"),
         "statement not allowed"},
        {"other method on a field",
         wrap(
             R"(<object class="kelp.probe.ProbeBean"><void property="spot"><object class="java.awt.Point" id="P"><void class="java.awt.Point" method="getField"><string>x</string><void method="setAccessible"><object idref="P"/><int>1</int></void></void></object></void></object>)"),
         "only a field set"},
        {"field set on another object",
         wrap(
             R"(<object class="kelp.probe.ProbeBean"><void property="spot"><object class="java.awt.Point" id="P"><void class="java.awt.Point" method="getField"><string>x</string><void method="set"><object idref="Q"/><int>1</int></void></void></object></void></object>)"),
         "its own object"},
        {"unknown field",
         wrap(
             R"(<object class="kelp.probe.ProbeBean"><void property="spot"><object class="java.awt.Point" id="P"><void class="java.awt.Point" method="getField"><string>z</string><void method="set"><object idref="P"/><int>1</int></void></void></object></void></object>)"),
         "no field"},
        {"named getter on a plain property",
         wrap(R"(<object class="kelp.probe.ProbeBean"><void id="X" property="count"><int>1</int></void></object>)"),
         "<void id>"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        BeanXmlDecoder decoder(beanXmlCodecTestRegistry());
        EXPECT_EQ(decoder.decode(c.xml), nullptr);
        EXPECT_FALSE(decoder.getError().isEmpty());
        // The text is searched for a part and not compared whole, so the wording around it may
        // change. Without this check a case could pass because of some unrelated mistake in its
        // XML.
        EXPECT_TRUE(decoder.getError().contains(QLatin1String(c.reason)))
            << decoder.getError().toStdString();
    }
}

// Documents Java's decoder reads with exceptions it reports and steps over (decode/cases.txt):
// a number or boolean it cannot read becomes null, a statement whose value does not fit is
// skipped, and the rest loads. Kelp warns where Java reported, and keeps what Java kept:
// its encoding of the result equals Java's re-encoding byte for byte.
TEST(BeanXmlCodecTest, ReadsWhatJavasDecoderReadsAndSkipsWhatItSkips)
{
    // Each row of the index is a case name, a tab and a number. The name leads to two files, the
    // document to read and Java's own re-encoding of it; the number says whether warnings are
    // expected.
    const QList<QByteArray> index = fixture("decode/cases.txt").split('\n');
    int cases = 0;
    for (const QByteArray &row : index) {
        if (row.isEmpty() || row.startsWith('#'))
            continue;
        const QList<QByteArray> cells = row.split('\t');
        // Asserted before the cells are used, so a row with a missing tab stops the test with its
        // text shown instead of indexing past the end.
        ASSERT_EQ(cells.size(), 2) << row.toStdString();
        const QByteArray name = cells[0];
        SCOPED_TRACE(name.toStdString());
        ++cases;
        BeanXmlDecoder decoder(beanXmlCodecTestRegistry());
        const std::unique_ptr<Bean> decoded =
            decoder.decode(fixture(QByteArray("decode/" + name + ".xml").constData()));
        ASSERT_NE(decoded, nullptr) << decoder.getError().toStdString();
        // Compares two yes-or-no answers: 0 in the index requires that there is no warning,
        // another number that there is at least one. How many there are is not checked.
        EXPECT_EQ(decoder.getWarnings().isEmpty(), cells[1].toInt() == 0)
            << decoder.getWarnings().join(u'\n').toStdString();
        BeanXmlEncoder encoder;
        EXPECT_EQ(encoder.encode(*decoded).toStdString(),
                  fixture(QByteArray("decode/" + name + ".java.xml").constData()).toStdString());
    }
    // An index with only blank lines and comments would run no case and pass; this makes it fail.
    EXPECT_GT(cases, 0);
}

// A document in the encoder's plain form is read without an XML reader: it decodes to the same
// bean, warnings, damage and refusal as the same document read by the reader (without its
// declaration the reader reads it), for Java's own documents and for those whose plain read
// stops on the way (a character written by its code, a list past its bound, a refused class).
TEST(BeanXmlCodecTest, PlainDocumentsDecodeAsTheXmlReaderReadsThem)
{
    // Gathers three groups: the encoder fixtures, the documents of the decode index, and short
    // ones made below. Only the inputs are needed, since each document is checked against a second
    // reading of itself and not against a stored result.
    QList<QByteArray> documents;
    for (const FixtureCase &c : c_fixtures)
        documents << fixture(c.file);
    for (const QByteArray &row : fixture("decode/cases.txt").split('\n'))
        if (!row.isEmpty() && !row.startsWith('#'))
            documents << fixture(QByteArray("decode/" + row.split('\t').value(0) + ".xml").constData());
    // The declaration is spelled exactly as the loop below requires, because cutting it off is
    // what selects the XML reader for the second decode.
    const QByteArray head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                            "<java version=\"17\" class=\"java.beans.XMLDecoder\">\n"
                            " <object class=\"kelp.probe.ProbeBean\">\n";
    const QByteArray tail = " </object>\n</java>\n";
    // The statements cover a character given by its code, text of spaces only, escaped markup, odd
    // spacing around values, an unreadable number, an unknown property, a refused class and a list
    // replaced as a whole. The refused class must lead to the same error on both ways.
    for (const char *statements : {
             "  <void property=\"name\"><string>a<char code=\"#1\"/>b</string></void>\n",
             "  <void property=\"name\"><string>  </string></void>\n"
             "  <void property=\"note\"><string>&lt;x&gt; &amp; y</string></void>\n",
             "  <void property=\"count\"><int>1</int>\n  </void>\n"
             "  <void property=\"limit\"> <int> 2 </int> </void>\n",
             "  <void property=\"count\"><int>x</int></void>\n",
             "  <void property=\"retired\"><int>1</int></void>\n",
             "  <void property=\"child\"><object class=\"java.lang.Runtime\"/></void>\n",
             "  <void property=\"items\"><object class=\"java.util.ArrayList\">"
             "<void method=\"add\"><string>a</string></void></object></void>\n"})
        documents << head + statements + tail;
    int plain = 0;
    for (const QByteArray &xml : documents) {
        SCOPED_TRACE(xml.toStdString());
        ASSERT_TRUE(xml.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
        // Agrees to each event, so nothing but the scan itself can stop the read. This tells
        // whether the document is in the plain form, whatever the bean decoder would make of its
        // contents.
        class Accept final : public BeanXmlScan::PlainEvents {
        public:
            bool startElement(QStringView, const QXmlStreamAttributes &) override { return true; }
            bool endElement() override { return true; }
            bool characters(QStringView, bool) override { return true; }
        } accept;
        plain += BeanXmlScan::readPlain(xml, accept) ? 1 : 0;
        BeanXmlDecoder fast(beanXmlCodecTestRegistry());
        const std::unique_ptr<Bean> read = fast.decode(xml);
        BeanXmlDecoder reader(beanXmlCodecTestRegistry());
        // Drops the declaration and keeps the rest. In the fixed declaration "?>" begins at offset
        // 36, so the copy starts at 38, with the line break ahead of the root element.
        const std::unique_ptr<Bean> expected = reader.decode(xml.mid(xml.indexOf("?>") + 2));
        EXPECT_EQ(fast.getError().toStdString(), reader.getError().toStdString());
        EXPECT_EQ(fast.getWarnings(), reader.getWarnings());
        EXPECT_EQ(fast.hasDamagedValues(), reader.hasDamagedValues());
        // Either both decodes give a bean or neither does. Asserting this first makes it enough to
        // test one of them before both are dereferenced.
        ASSERT_EQ(read == nullptr, expected == nullptr);
        if (read) {
            // Encoding both beans compares them in full, nested beans and lists included, and
            // prints a readable difference.
            EXPECT_EQ(BeanXmlEncoder().encode(*read).toStdString(),
                      BeanXmlEncoder().encode(*expected).toStdString());
        }
    }
    // The plain read was taken, not only the reader.
    EXPECT_GT(plain, documents.size() / 2);
}

// Arrays inside arrays share one budget per document in proportion to its size: a document
// under a kilobyte asking for sixteen million entries is refused at once, while a document that
// holds its entries decodes.
TEST(BeanXmlCodecTest, NestedArraysCannotMultiplyPastTheDocumentsBudget)
{
    // Builds an outer array with the given number of rows, each declaring rowLength entries but
    // holding none. The size asked for thus grows with the product of the two numbers, while the
    // text grows only with the rows.
    auto gridOf = [](int rows, int rowLength) {
        QByteArray body = "<object class=\"kelp.probe.ProbeChild\"><void property=\"grid\">"
                          "<array class=\"[Ljava.lang.Integer;\" length=\"" +
                          QByteArray::number(rows) + "\">";
        for (int row = 0; row < rows; ++row)
            body += "<void index=\"" + QByteArray::number(row) +
                    "\"><array class=\"java.lang.Integer\" length=\"" +
                    QByteArray::number(rowLength) + "\"/></void>";
        body += "</array></void></object>";
        return wrap(body.constData());
    };
    // 16 rows of 1,048,576 entries ask for 16,777,216 in all, from a text that the next line holds
    // below 2000 bytes.
    const QByteArray hostile = gridOf(16, 1 << 20);
    ASSERT_LT(hostile.size(), 2000);
    BeanXmlDecoder decoder(beanXmlCodecTestRegistry());
    EXPECT_EQ(decoder.decode(hostile), nullptr);
    EXPECT_TRUE(decoder.getError().contains(QLatin1String("than its size allows")))
        << decoder.getError().toStdString();

    // The same shape with 16 times 1000, or 16,000 declared entries, is accepted. It shows that
    // nesting itself is allowed, and the reused decoder shows that the earlier refusal does not
    // stick.
    const std::unique_ptr<Bean> fitting = decoder.decode(gridOf(16, 1000));
    ASSERT_NE(fitting, nullptr) << decoder.getError().toStdString();
}

const BeanClass &boundedClass();

// Lists of at most three entries (a grid of at most three rows of two), beside a plain value.
const BeanClass &boundedClass()
{
    static const BeanClass c(
        QStringLiteral("kelp.probe.BoundedBean"),
        [] {
            auto b = std::make_unique<MapBean>(boundedClass());
            // Only this list exists in a new object, so a document can add to it in place without
            // naming a list class. The other properties start unset and need a whole value.
            b->values[QStringLiteral("changed")] = QVariantList();
            return b;
        },
        {prop(QStringLiteral("changed"), BeanType::list(of(BeanKind::Integer)).withMost(3)),
         prop(QStringLiteral("codes"), BeanType::array(of(BeanKind::Integer)).withMost(3)),
         prop(QStringLiteral("count"), of(BeanKind::Integer)),
         prop(QStringLiteral("grid"),
              BeanType::array(BeanType::array(of(BeanKind::Integer)).withMost(2)).withMost(3)),
         prop(QStringLiteral("items"), BeanType::list(of(BeanKind::Integer)).withMost(3)),
         prop(QStringLiteral("table"),
              BeanType::map(of(BeanKind::Integer), of(BeanKind::Integer)).withMost(3)),
         prop(QStringLiteral("tags"), BeanType::sortedSet(of(BeanKind::Integer)).withMost(3))});
    return c;
}

// Holds the bounded class alone, so any other class name in these documents is refused.
const BeanRegistry &boundedRegistry()
{
    static const BeanRegistry r = [] {
        BeanRegistry reg;
        reg.add(boundedClass());
        return reg;
    }();
    return r;
}

// A list longer than its type allows is refused at the entry past the bound: the decoder reads
// none of the rest (here an entry of a class it would fail the whole document on), leaves the
// property out as damage and loads the other values. A list at its bound loads whole.
TEST(BeanXmlCodecTest, AListPastItsBoundIsRefusedAtTheEntryPastIt)
{
    // Entries 1..n of a list, where entry n, past a bound of three, is one no document may hold.
    const QByteArray poison = "<object class=\"java.lang.Runtime\"/>";
    // Joins n entries, each between the open and close text. With n = 4 it gives 1, 2, 3, 4, or 1,
    // 2, 3 and the forbidden object when poisoned. The array cases pass empty texts, since their
    // entries stand directly inside the array element.
    const auto entries = [&](int n, const char *open, const char *close, bool poisoned) {
        QByteArray body;
        for (int i = 1; i <= n; ++i) {
            const QByteArray value =
                poisoned && i == n ? poison : "<int>" + QByteArray::number(i) + "</int>";
            body += open + value + close;
        }
        return body;
    };
    struct Case {
        const char *name;
        const char *property;
        std::function<QByteArray(int, bool)> body;  // the property's value with n entries
    };
    // Covers each way a document can fill a collection: adding to a new list or the existing one,
    // putting into a map, entries in a row, entries by index, a declared length, and a row inside
    // a grid. The lambdas refer to the locals above, which is fine because they are called only
    // within this test.
    const Case cases[] = {
        {"ListAdded", "items",
         [&](int n, bool p) {
             return "<object class=\"java.util.ArrayList\">"
                    + entries(n, "<void method=\"add\">", "</void>", p) + "</object>";
         }},
        {"ListChangedInPlace", "changed",
         [&](int n, bool p) { return entries(n, "<void method=\"add\">", "</void>", p); }},
        {"SortedSet", "tags",
         [&](int n, bool p) {
             return "<object class=\"java.util.TreeSet\">"
                    + entries(n, "<void method=\"add\">", "</void>", p) + "</object>";
         }},
        {"Map", "table",
         [&](int n, bool p) {
             QByteArray body = "<object class=\"java.util.TreeMap\">";
             // The keys run from 1 to n and are all different, so each put is a new entry and
             // counts towards the bound. The forbidden object takes the place of the last value,
             // behind its key.
             for (int i = 1; i <= n; ++i)
                 body += "<void method=\"put\"><int>" + QByteArray::number(i) + "</int>"
                         + (p && i == n ? poison : QByteArray("<int>0</int>")) + "</void>";
             return body + "</object>";
         }},
        {"ArrayOfEntries", "codes",
         [&](int n, bool p) {
             return "<array class=\"java.lang.Integer\">" + entries(n, "", "", p) + "</array>";
         }},
        {"ArrayOfIndexedEntries", "codes",
         [&](int n, bool p) {
             QByteArray body = "<array class=\"java.lang.Integer\">";
             // Indices start at 0, so the entry past a bound of three is index 3, which is n - 1
             // for n = 4.
             for (int i = 0; i < n; ++i)
                 body += "<void index=\"" + QByteArray::number(i) + "\">"
                         + (p && i == n - 1 ? poison : QByteArray("<int>1</int>")) + "</void>";
             return body + "</array>";
         }},
        {"ArrayDeclaringMoreEntries", "codes",
         [&](int n, bool p) {
             // Here the declared length is what passes the bound, and the only entry sits at index
             // 0. With the forbidden object there, the document can load only if the length is
             // refused before any entry is read.
             return "<array class=\"java.lang.Integer\" length=\"" + QByteArray::number(n)
                    + "\"><void index=\"0\">" + (p ? poison : QByteArray("<int>1</int>"))
                    + "</void></array>";
         }},
        {"RowOfAGrid", "grid",
         [&](int n, bool p) {
             // One row of n - 1 entries, against a bound of two a row.
             return "<array class=\"[Ljava.lang.Integer;\"><array class=\"java.lang.Integer\">"
                    + entries(n - 1, "", "", p) + "</array></array>";
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The count follows the tested property, so finding 9 in it later proves that the decoder
        // skipped to the end of the refused value and carried on.
        const auto document = [&](int n, bool poisoned) {
            return wrap(("<object class=\"kelp.probe.BoundedBean\"><void property=\""
                         + QByteArray(c.property) + "\">" + c.body(n, poisoned)
                         + "</void><void property=\"count\"><int>9</int></void></object>")
                            .constData());
        };
        BeanXmlDecoder decoder(boundedRegistry());
        // Three entries are exactly the bound, or two in the row of the grid, and must load
        // without damage. This catches a limit that is off by one on the strict side.
        const std::unique_ptr<Bean> whole = decoder.decode(document(3, false));
        ASSERT_NE(whole, nullptr) << decoder.getError().toStdString();
        EXPECT_FALSE(decoder.hasDamagedValues());
        EXPECT_TRUE(static_cast<const MapBean &>(*whole).values.value(
                        QString::fromLatin1(c.property)).isValid());

        // Now one entry too many, with the forbidden object as that entry, or as the only entry in
        // the declared-length case.
        const std::unique_ptr<Bean> cut = decoder.decode(document(4, true));
        // A bean here is the main proof: reading the forbidden object would have failed the whole
        // document and given null.
        ASSERT_NE(cut, nullptr) << decoder.getError().toStdString();
        const auto &values = static_cast<const MapBean &>(*cut).values;
        EXPECT_TRUE(decoder.hasDamagedValues());
        EXPECT_EQ(values.value(QStringLiteral("count")), QVariant(9));
        // The list changed in place keeps the new object's list; a refused row refuses the
        // whole grid.
        if (QLatin1String(c.property) == QLatin1String("changed"))
            EXPECT_EQ(values.value(QStringLiteral("changed")), QVariant(QVariantList()));
        else
            EXPECT_FALSE(values.value(QString::fromLatin1(c.property)).isValid());
        // One refused list gives one warning, not one for each entry left out. The size is
        // asserted so that front() below has something to return.
        ASSERT_EQ(decoder.getWarnings().size(), 1);
        EXPECT_TRUE(decoder.getWarnings().front().contains(QLatin1String("more than")))
            << decoder.getWarnings().front().toStdString();
    }
}

} // namespace
} // namespace kelp::settings
