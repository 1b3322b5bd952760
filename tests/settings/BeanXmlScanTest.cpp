/*
 * Feeds small XML documents, pieced together as byte strings, to the scanner and checks both what
 * it answers and when it declines to answer. The lookup of named top values and the lookup of the
 * top object's class are compared with fixed expectations. The full plain read is instead compared
 * with QXmlStreamReader: both drive an EventLog, and the two logs must be equal. Declining is a
 * result of its own, shown as "none", an empty optional or false, and it is kept distinct from an
 * answer that happens to be empty.
 */
#include "settings/BeanXmlScan.h"

#include <QtCore/QXmlStreamReader>

#include <gtest/gtest.h>

#include <algorithm>

namespace kelp::settings {
namespace {

// Leaves the java and object elements open; c_scanTail closes them in reverse order. Cases below
// cut and patch this text: mid(39) and insert(39) count on the declaration with its line break
// being exactly 39 bytes, and the replace() calls on "XmlEdit" and "UTF-8" each occurring once. A
// change here has to keep those in step.
const char *const c_scanHead = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                               "<java version=\"17\" class=\"java.beans.XMLDecoder\">\n"
                               " <object class=\"rip.properties.XmlEdit\">\n";
const char *const c_scanTail = " </object>\n</java>\n";

// The statements become children of the object element. An empty string gives a complete document
// whose object has no properties.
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

// Turns the result into one comparable string. QHash has no fixed iteration order, so the parts
// are sorted before joining. A missing answer reads "none", while an answer without values reads
// "", so a test can tell a declined document from one that was scanned but held nothing usable.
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
    // In PlainValues the property "other" is absent from the expectation because it is not among
    // the names asked for. The nested case expects "" and not "none": the document is in plain
    // form, but "tiling" holds an object instead of a simple value, and its inner "tiling" belongs
    // to that object. "_VERSION" occurs twice and is dropped altogether, with neither 1 nor 2
    // winning. In Truncated, chopped(8) removes the root's end tag and its line break, so even a
    // value that was already complete is not reported.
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
        // The class name is part of the question: a well-formed document whose top object has
        // another class gives "none", as in AnotherClass.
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
    // The heads are beginnings of documents and need not be complete. What decides is whether the
    // object's start tag is closed: text cut after it, as in "void prop", does not matter, but
    // without the closing bracket the class is withheld even when its quotes are complete, since
    // more attributes could follow. EmptyObject shows that a self-closed object tag is not
    // answered either.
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
        // Compares the optionals themselves, so an empty class name would not pass for a missing
        // answer.
        EXPECT_EQ(BeanXmlScan::headClass(c.head), c.expected);
    }
}

// The events of a whole document, one line each: "<name a=v ...", ">" for an end, and "'text"
// or "_text" for a text (white space only), adjacent texts joined as one.
class EventLog final : public BeanXmlScan::PlainEvents {
public:
    // Writes the local and the qualified name of each attribute, so an int element with a="1" is
    // logged as "<int a=a:1". A difference in either name, in the value or in the attribute order
    // therefore shows up when two logs are compared. Returning true asks for the read to go on.
    bool startElement(QStringView name, const QXmlStreamAttributes &attributes) override
    {
        QString line = QLatin1Char('<') + name.toString();
        for (const QXmlStreamAttribute &attribute : attributes)
            line += QLatin1Char(' ') + attribute.name().toString() + QLatin1Char('=')
                    + attribute.qualifiedName().toString() + QLatin1Char(':')
                    + attribute.value().toString();
        sLine_l << line;
        return true;
    }
    bool endElement() override
    {
        sLine_l << QStringLiteral(">");
        return true;
    }
    // The first character of an entry tells its kind, as starts begin with "<" and ends with ">".
    // If the last entry is a text, the new part is joined to it without its marker, and the marker
    // is worked out afresh: "_ " followed by "y" becomes "' y". Without the joining, two logs
    // could differ merely because one source split a text, for example at an entity.
    bool characters(QStringView text, bool whitespace) override
    {
        const QString line = (whitespace ? QLatin1Char('_') : QLatin1Char('\'')) + text.toString();
        if (!sLine_l.isEmpty() && sLine_l.constLast().size() > 0
            && (sLine_l.constLast()[0] == QLatin1Char('_')
                || sLine_l.constLast()[0] == QLatin1Char('\''))) {
            // A reader may report one text in parts; only the whole counts.
            const QString joined = sLine_l.takeLast().mid(1) + text.toString();
            // Tests the joined text for XML's four white space characters. The flag passed in
            // covers the new part alone, and QChar::isSpace() would also count a non-breaking
            // space as blank.
            const bool blank = std::all_of(joined.cbegin(), joined.cend(), [](QChar c) {
                return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
            });
            sLine_l << (blank ? QLatin1Char('_') : QLatin1Char('\'')) + joined;
            return true;
        }
        sLine_l << line;
        return true;
    }
    QStringList sLine_l;
};

// The same log from an XML stream reader; texts outside the root are left out, as the plain read
// reports none.
QStringList readerEvents(const QByteArray &xml)
{
    QXmlStreamReader reader(xml);
    EventLog log;
    int depth = 0;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            // Counts the open elements, so that text counts only while at least one is open.
            ++depth;
            log.startElement(reader.name(), reader.attributes());
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            log.endElement();
            break;
        case QXmlStreamReader::Characters:
            if (depth > 0)
                log.characters(reader.text(), reader.isWhitespace());
            break;
        // The start and end of the document, comments and the like have no counterpart in
        // PlainEvents.
        default:
            break;
        }
    }
    if (reader.hasError())
        log.sLine_l << QStringLiteral("error");
    return log.sLine_l;
}

// A document in the encoder's plain form is read without an XML reader into the very events a
// reader gives: names, attributes (entities replaced), texts (blank ones marked as such, a
// leading non-breaking space, characters beyond ASCII), empty elements as a start and an end.
TEST(BeanXmlScanTest, PlainReadReportsWhatAnXmlReaderReports)
{
    // The expected events are not written out; the reader supplies them. SpacesInTags, for
    // instance, has to log "<void property=property:t", "<int", "'1", ">" and ">" for its
    // statement, the extra spaces and the line break in the end tag leaving no trace. In
    // BlankAndEmptyTexts the three spaces are logged as "_   ", while the two empty strings give
    // just a start and an end.
    const struct {
        const char *name;
        QByteArray xml;
    } cases[] = {
        {"EncodersForm",
         scanDocument("  <void property=\"_VERSION\">\n   <string>1.14</string>\n  </void>\n"
                      "  <void property=\"size\"><object class=\"java.awt.Dimension\" "
                      "id=\"Dimension0\"><void class=\"java.awt.Dimension\" "
                      "method=\"getField\"><string>width</string><void method=\"set\">"
                      "<object idref=\"Dimension0\"/><int>1</int></void></void></object>"
                      "</void>\n")},
        {"EntitiesInTextsAndAttributes",
         scanDocument("  <void property=\"a&amp;b\" other='&quot;x&apos;'><string>&lt;&gt;&amp;"
                      "&quot;&apos; &gt; x</string></void>\n")},
        {"BlankAndEmptyTexts",
         scanDocument("  <void property=\"t\"><string>   </string><string/><string></string>"
                      "<string>\t\n</string></void>\n")},
        {"TextsAroundChildren",
         scanDocument("  <void property=\"t\">x<int>1</int> y <int>2</int>\n</void>\n")},
        {"BeyondAscii",
         scanDocument("  <void property=\"t\"><string>\xc3\xa9\xe6\x97\xa5\xf0\x9f\x8e\xa8"
                      "\xc2\xa0</string></void>\n")},
        {"ByteOrderMarkInsideAText",
         scanDocument("  <void property=\"t\"><string>a\xef\xbb\xbf</string></void>\n")},
        {"SpacesInTags",
         scanDocument("  <void  property = \"t\" ><int >1</int\n></void>\n")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EventLog plain;
        EXPECT_TRUE(BeanXmlScan::readPlain(c.xml, plain));
        EXPECT_EQ(plain.sLine_l, readerEvents(c.xml));
        // As both logs were just compared, this also shows that the reader accepted the document:
        // a case the reader rejects is a mistake in the table.
        EXPECT_FALSE(plain.sLine_l.contains(QStringLiteral("error")));
    }
}

// Every document outside the plain form is left to a reader, which judges it: those a reader
// reads differently (line ends, references, prefixes, normalised attribute values, a leading
// byte order mark in a text), and those it refuses or that need its full rules.
TEST(BeanXmlScanTest, PlainReadLeavesEveryOtherFormToAReader)
{
    const QByteArray string = "  <void property=\"t\"><string>%</string></void>\n";
    // Puts the value in place of the percent sign, so each case shows only the part that matters.
    // replace() changes the array it is called on, hence the copy of the template. The value
    // passes as a C string and would end at a zero byte.
    const auto text = [&string](const char *value) {
        return scanDocument(QByteArray(string).replace("%", value).constData());
    };
    // In LeadingByteOrderMark the literal is split before "a" because a hexadecimal escape takes
    // in every hex digit that follows, and "a" is one. The cases with a misnamed tag, an unclosed
    // element or a second root are not well-formed; others, such as Comment and CData, are valid
    // XML and still have to be declined.
    const struct {
        const char *name;
        QByteArray xml;
    } cases[] = {
        {"CarriageReturn", text("a\r\nb")},
        {"CharacterReference", text("&#65;")},
        {"UnknownEntity", text("&nbsp;")},
        {"Comment", text("<!-- x -->")},
        {"CData", text("<![CDATA[x]]>")},
        {"CDataEndInAText", text("a]]>b")},
        {"ProcessingInstruction", text("<?pi x?>")},
        {"ControlCharacter", text("a\x01")},
        {"NotACharacter", text("\xef\xbf\xbf")},
        {"InvalidUtf8", text("\xc3")},
        {"LeadingByteOrderMark", text("\xef\xbb\xbf" "a")},
        {"PrefixedElement", text("<x:int>1</x:int>")},
        {"PrefixedAttribute", text("<int x:a=\"1\">1</int>")},
        {"NamespaceDeclaration", text("<int xmlns=\"u\">1</int>")},
        {"TabInAnAttribute", text("<int a=\"1\t2\">1</int>")},
        {"LineBreakInAnAttribute", text("<int a=\"1\n2\">1</int>")},
        {"ByteOrderMarkOpeningAnAttribute", text("<int a=\"\xef\xbb\xbf\">1</int>")},
        {"TwiceTheSameAttribute", text("<int a=\"1\" a=\"2\">1</int>")},
        {"MisnamedEndTag", text("<int>1</long>")},
        {"UnclosedElement", scanDocument(" <void property=\"t\">")},
        {"EndTagWithoutStart", scanDocument("</void>")},
        {"TextOutsideTheRoot", scanDocument("") + "x"},
        {"SecondRoot", scanDocument("") + "<java/>"},
        {"NoRoot", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"},
        {"NoDeclaration", QByteArray(c_scanHead).mid(39) + c_scanTail},
        {"AnotherDeclaration", QByteArray(c_scanHead).replace("UTF-8", "Shift_JIS") + c_scanTail},
        {"ByteOrderMarkFirst", "\xef\xbb\xbf" + scanDocument("")},
        {"DocumentType", QByteArray(c_scanHead).insert(39, "<!DOCTYPE java>") + c_scanTail},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EventLog plain;
        // Only the return value counts here; what the log may have received before the refusal is
        // not looked at.
        EXPECT_FALSE(BeanXmlScan::readPlain(c.xml, plain));
    }
    // A report answering false stops the read there.
    class StopAtFirst final : public BeanXmlScan::PlainEvents {
    public:
        bool startElement(QStringView, const QXmlStreamAttributes &) override
        {
            // Counted before refusing, so the total shows how many starts were reported in spite
            // of the first false.
            ++nStarts;
            return false;
        }
        bool endElement() override { return true; }
        bool characters(QStringView, bool) override { return true; }
        int nStarts = 0;
    } stop;
    // This document is in plain form and would otherwise be read to the end, so false can only
    // come from the handler. It has two start tags, java and object, and a read that went on would
    // count 2.
    EXPECT_FALSE(BeanXmlScan::readPlain(scanDocument(""), stop));
    EXPECT_EQ(stop.nStarts, 1);
}

} // namespace
} // namespace kelp::settings
