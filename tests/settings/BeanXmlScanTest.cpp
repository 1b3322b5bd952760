#include "settings/BeanXmlScan.h"

#include <gtest/gtest.h>

namespace kelp::settings {
namespace {

const char *const c_scanHead = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                               "<java version=\"17\" class=\"java.beans.XMLDecoder\">\n"
                               " <object class=\"rip.properties.XmlEdit\">\n";
const char *const c_scanTail = " </object>\n</java>\n";

QByteArray scanDocument(const char *statements)
{
    return QByteArray(c_scanHead) + statements + c_scanTail;
}

struct ScanCase {
    const char *name;
    QByteArray xml;
    // "none" when the scan must give no answer, else "property=element:text;..." sorted.
    const char *expected;
};

QString scanDescribe(const std::optional<QHash<QString, BeanXmlScan::Value>> &values)
{
    if (!values)
        return QStringLiteral("none");
    QStringList parts;
    for (auto it = values->cbegin(); it != values->cend(); ++it)
        parts << it.key() + QLatin1Char('=') + it->sElement + QLatin1Char(':') + it->sText;
    parts.sort();
    return parts.join(QLatin1Char(';'));
}

TEST(BeanXmlScanTest, ReadsSimpleTopValuesOnlyFromThePlainForm)
{
    const ScanCase cases[] = {
        {"PlainValues",
         scanDocument("  <void property=\"_VERSION\">\n   <string>1.14</string>\n  </void>\n"
                      "  <void property=\"tiling\">\n   <boolean>true</boolean>\n  </void>\n"
                      "  <void property=\"other\">\n   <int>3</int>\n  </void>\n"),
         "_VERSION=string:1.14;tiling=boolean:true"},
        {"EntitiesAndEmptyTexts",
         scanDocument("  <void property=\"_VERSION\"><string>a &lt;&amp;&gt; b</string></void>\n"
                      "  <void property=\"tiling\"><string/></void>\n"),
         "_VERSION=string:a <&> b;tiling=string:"},
        {"NestedAndRepeatedValuesLeftOut",
         scanDocument("  <void property=\"tiling\"><object class=\"X\"><void property=\"tiling\">"
                      "<boolean>true</boolean></void></object></void>\n"
                      "  <void property=\"_VERSION\"><string>1</string></void>\n"
                      "  <void property=\"_VERSION\"><string>2</string></void>\n"),
         ""},
        {"AnotherClass",
         QByteArray(c_scanHead).replace("XmlEdit", "XmlRip")
             + "<void property=\"tiling\"><boolean>true</boolean></void>" + c_scanTail,
         "none"},
        {"Truncated", scanDocument("  <void property=\"tiling\"><boolean>true</boolean></void>\n")
                          .chopped(8),
         "none"},
        {"MisnamedEndTag", scanDocument("  <void property=\"tiling\"><boolean>true</bool></void>\n"),
         "none"},
        {"Comment", scanDocument("  <!-- x --><void property=\"tiling\"><boolean>true</boolean></void>"),
         "none"},
        {"CharacterReference",
         scanDocument("  <void property=\"tiling\"><boolean>&#116;rue</boolean></void>"), "none"},
        {"TextInTheObject",
         scanDocument("  stray<void property=\"tiling\"><boolean>true</boolean></void>"), "none"},
        {"StatementOtherThanAProperty",
         scanDocument("  <void method=\"add\"><boolean>true</boolean></void>"), "none"},
        {"ControlCharacter",
         scanDocument("  <void property=\"tiling\"><boolean>tr\x01ue</boolean></void>"), "none"},
        {"InvalidUtf8", scanDocument("  <void property=\"_VERSION\"><string>\xff</string></void>"),
         "none"},
        {"NoDeclaration", QByteArray(c_scanHead).mid(39) + c_scanTail, "none"},
        {"SecondRoot", scanDocument("") + "<java/>", "none"},
    };
    for (const ScanCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(scanDescribe(BeanXmlScan::topValues(
                      c.xml, QStringLiteral("rip.properties.XmlEdit"),
                      {QStringLiteral("_VERSION"), QStringLiteral("tiling")})),
                  QString::fromLatin1(c.expected));
    }
}

// The top object's class from a document's first bytes: answered for the encoder's own form, and
// left to a reader for every other (a reader may refuse it, or read it differently).
TEST(BeanXmlScanTest, HeadClassIsAnsweredOnlyForTheEncodersOwnForm)
{
    const QByteArray declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    const QByteArray java = "<java version=\"17\" class=\"java.beans.XMLDecoder\">\n";
    const struct {
        const char *name;
        QByteArray head;
        std::optional<QString> expected;
    } cases[] = {
        {"EncodersForm", c_scanHead, QStringLiteral("rip.properties.XmlEdit")},
        {"CutAfterTheObjectTag", QByteArray(c_scanHead) + "  <void prop",
         QStringLiteral("rip.properties.XmlEdit")},
        {"SingleQuotesAndNoSpaceBetween",
         declaration + "<java version='17'><object class='a.B'>", QStringLiteral("a.B")},
        {"CutInsideTheObjectTag", declaration + java + " <object class=\"a.B\"", std::nullopt},
        {"CutInsideTheClass", declaration + java + " <object class=\"a.B", std::nullopt},
        {"AnotherDeclaration",
         "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\n" + java + "<object class=\"a.B\">",
         std::nullopt},
        {"NoDeclaration", java + "<object class=\"a.B\">", std::nullopt},
        {"ByteOrderMark", "\xef\xbb\xbf" + declaration + java + "<object class=\"a.B\">",
         std::nullopt},
        {"DocumentType",
         declaration + "<!DOCTYPE java>\n" + java + "<object class=\"a.B\">", std::nullopt},
        {"CommentBeforeTheObject", declaration + java + "<!-- x --><object class=\"a.B\">",
         std::nullopt},
        {"TextBeforeTheObject", declaration + java + "x<object class=\"a.B\">", std::nullopt},
        {"AnotherRoot", declaration + "<bean>\n<object class=\"a.B\">", std::nullopt},
        {"EmptyRoot", declaration + "<java/>\n<object class=\"a.B\">", std::nullopt},
        {"AnotherElement", declaration + java + "<void class=\"a.B\">", std::nullopt},
        {"EmptyObject", declaration + java + "<object class=\"a.B\"/>", std::nullopt},
        {"NoClass", declaration + java + "<object id=\"a\">", std::nullopt},
        {"ClassWithAReference", declaration + java + "<object class=\"a&amp;B\">", std::nullopt},
        {"ClassNotAscii", declaration + java + "<object class=\"a.\xc3\xa9\">", std::nullopt},
        {"PrefixedAttribute", declaration + java + "<object x:class=\"a.B\" class=\"a.B\">",
         std::nullopt},
        {"TwiceTheSameAttribute", declaration + java + "<object class=\"a.B\" class=\"a.C\">",
         std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(BeanXmlScan::headClass(c.head), c.expected);
    }
}

} // namespace
} // namespace kelp::settings
