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

} // namespace
} // namespace kelp::settings
