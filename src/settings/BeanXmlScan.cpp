#include "settings/BeanXmlScan.h"

#include <QtCore/QByteArrayView>

#include <algorithm>
#include <utility>
#include <vector>

namespace kelp::settings {

namespace {

// Nesting the decoder also refuses beyond.
constexpr int c_iScanMaxDepth = 200;

struct ScanAttribute {
    QByteArrayView name;
    QByteArrayView value; // raw, entities not yet replaced
};

struct ScanTag {
    QByteArrayView name;
    std::vector<ScanAttribute> attributes;
    bool closing = false;
    bool empty = false; // <name/>
};

bool scanIsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool scanIsNameStart(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

bool scanIsNameChar(char c)
{
    return scanIsNameStart(c) || (c >= '0' && c <= '9') || c == '.' || c == '-' || c == ':';
}

// Characters XML does not allow, spelled as bytes below 0x20.
bool scanIsForbidden(char c)
{
    return uchar(c) < 0x20 && !scanIsSpace(c);
}

// Checks raw text and, with out given, appends it with the predefined entities replaced; false
// for any other use of '&' or a forbidden byte. Runs of plain bytes are taken whole.
bool scanUnescape(QByteArrayView raw, QByteArray *out)
{
    static constexpr struct {
        const char *name;
        char value;
    } c_entities[] = {{"lt;", '<'}, {"gt;", '>'}, {"amp;", '&'}, {"quot;", '"'}, {"apos;", '\''}};
    qsizetype run = 0;
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const char c = raw[i];
        if (c != '&') {
            if (scanIsForbidden(c))
                return false;
            continue;
        }
        if (out)
            out->append(raw.sliced(run, i - run));
        bool known = false;
        for (const auto &entity : c_entities) {
            const QByteArrayView name(entity.name);
            if (raw.sliced(i + 1).startsWith(name)) {
                if (out)
                    out->append(entity.value);
                i += name.size();
                known = true;
                break;
            }
        }
        if (!known)
            return false;
        run = i + 1;
    }
    if (out)
        out->append(raw.sliced(run));
    return true;
}

class ScanCursor {
public:
    explicit ScanCursor(QByteArrayView xml) : i_xml(xml) {}

    bool atEnd() const { return i_pos >= i_xml.size(); }
    char peek() const { return i_xml[i_pos]; }

    // Text up to the next '<' (or the end), entities not yet replaced.
    QByteArrayView text()
    {
        const qsizetype start = i_pos;
        while (i_pos < i_xml.size() && i_xml[i_pos] != '<')
            ++i_pos;
        return i_xml.sliced(start, i_pos - start);
    }

    // The XML declaration the encoder writes first.
    bool declaration()
    {
        if (!i_xml.startsWith(QByteArrayView("<?xml")) || i_xml.size() < 6
            || !scanIsSpace(i_xml[5]))
            return false;
        const qsizetype end = i_xml.indexOf(QByteArrayView("?>"));
        if (end < 0)
            return false;
        for (qsizetype i = 0; i < end; ++i)
            if (i_xml[i] == '<' && i > 0)
                return false;
        i_pos = end + 2;
        return true;
    }

    // One tag at '<'; false for anything but a start, empty or end tag in the plain form.
    bool tag(ScanTag &tag)
    {
        tag.attributes.clear();
        tag.closing = false;
        tag.empty = false;
        ++i_pos; // '<'
        if (atEnd())
            return false;
        if (peek() == '/') {
            tag.closing = true;
            ++i_pos;
        }
        if (!name(tag.name))
            return false;
        for (;;) {
            const bool spaced = skipSpace();
            if (atEnd())
                return false;
            if (peek() == '>') {
                ++i_pos;
                return true;
            }
            if (peek() == '/' && !tag.closing) {
                ++i_pos;
                if (atEnd() || peek() != '>')
                    return false;
                ++i_pos;
                tag.empty = true;
                return true;
            }
            if (!spaced || tag.closing)
                return false;
            ScanAttribute attribute;
            if (!name(attribute.name))
                return false;
            skipSpace();
            if (atEnd() || peek() != '=')
                return false;
            ++i_pos;
            skipSpace();
            if (atEnd() || (peek() != '"' && peek() != '\''))
                return false;
            const char quote = peek();
            const qsizetype start = ++i_pos;
            while (i_pos < i_xml.size() && i_xml[i_pos] != quote) {
                if (i_xml[i_pos] == '<')
                    return false;
                ++i_pos;
            }
            if (atEnd())
                return false;
            attribute.value = i_xml.sliced(start, i_pos - start);
            ++i_pos;
            for (const ScanAttribute &other : tag.attributes)
                if (other.name == attribute.name)
                    return false;
            tag.attributes.push_back(attribute);
        }
    }

private:
    bool skipSpace()
    {
        const qsizetype start = i_pos;
        while (i_pos < i_xml.size() && scanIsSpace(i_xml[i_pos]))
            ++i_pos;
        return i_pos > start;
    }

    bool name(QByteArrayView &out)
    {
        const qsizetype start = i_pos;
        if (atEnd() || !scanIsNameStart(peek()))
            return false;
        while (i_pos < i_xml.size() && scanIsNameChar(i_xml[i_pos]))
            ++i_pos;
        out = i_xml.sliced(start, i_pos - start);
        return true;
    }

    QByteArrayView i_xml;
    qsizetype i_pos = 0;
};

bool scanIsBlank(QByteArrayView text)
{
    for (const char c : text)
        if (!scanIsSpace(c))
            return false;
    return true;
}

// The value of the attribute name with its entities replaced: the raw bytes themselves when
// they hold none, else a copy in buffer. False when the tag lacks it or its text is not plain.
bool scanAttribute(const ScanTag &tag, QByteArrayView name, QByteArray &buffer,
                   QByteArrayView &value)
{
    for (const ScanAttribute &attribute : tag.attributes) {
        if (attribute.name != name)
            continue;
        if (!attribute.value.contains('&')) {
            if (!scanUnescape(attribute.value, nullptr))
                return false;
            value = attribute.value;
            return true;
        }
        buffer.clear();
        if (!scanUnescape(attribute.value, &buffer))
            return false;
        value = buffer;
        return true;
    }
    return false;
}

} // namespace

std::optional<QHash<QString, BeanXmlScan::Value>>
BeanXmlScan::topValues(const QByteArray &xml, const QString &javaClass, const QStringList &names)
{
    if (!QByteArrayView(xml).isValidUtf8())
        return std::nullopt;
    ScanCursor cursor(xml);
    if (!cursor.declaration())
        return std::nullopt;
    // Names are compared as the document's bytes; only the wanted values become texts.
    const QByteArray javaClassUtf8 = javaClass.toUtf8();
    std::vector<QByteArray> wanted;
    wanted.reserve(size_t(names.size()));
    for (const QString &name : names)
        wanted.push_back(name.toUtf8());
    const auto wantedIndex = [&wanted](QByteArrayView property) {
        for (size_t i = 0; i < wanted.size(); ++i)
            if (QByteArrayView(wanted[i]) == property)
                return qsizetype(i);
        return qsizetype(-1);
    };

    // What one property statement at depth 3 held.
    struct Statement {
        qsizetype iWanted = -1; // into names, or -1 when not asked for
        int nValues = 0;        // child elements
        bool bPlain = true;     // the one child has no attributes, no elements and no stray text
        Value oValue;
    };
    QHash<QString, Value> values;
    std::vector<int> seen(wanted.size(), 0);
    std::vector<QByteArrayView> open;
    open.reserve(8);
    Statement statement;
    bool sawRoot = false;
    bool sawObject = false;
    ScanTag tag;
    QByteArray attributeBuffer;
    QByteArray pendingText; // of the value element now open at depth 4
    while (!cursor.atEnd()) {
        if (cursor.peek() != '<') {
            const QByteArrayView raw = cursor.text();
            if (open.size() == 4) {
                if (!scanUnescape(raw, statement.iWanted >= 0 ? &pendingText : nullptr))
                    return std::nullopt;
                continue;
            }
            if (!scanUnescape(raw, nullptr))
                return std::nullopt;
            if (open.empty()) {
                if (!scanIsBlank(raw))
                    return std::nullopt;
            } else if (!scanIsBlank(raw)) {
                if (open.size() == 3 || open.size() > 4)
                    statement.bPlain = false;
                else
                    return std::nullopt; // text in <java> or <object>
            }
            continue;
        }
        if (!cursor.tag(tag))
            return std::nullopt;
        if (tag.closing) {
            if (open.empty() || open.back() != tag.name)
                return std::nullopt;
            if (open.size() == 4 && statement.iWanted >= 0)
                statement.oValue.sText = QString::fromUtf8(pendingText);
            if (open.size() == 3 && statement.iWanted >= 0) {
                ++seen[size_t(statement.iWanted)];
                if (statement.nValues == 1 && statement.bPlain)
                    values.insert(names.at(statement.iWanted), statement.oValue);
            }
            open.pop_back();
            continue;
        }
        const int depth = int(open.size()) + 1;
        if (depth > c_iScanMaxDepth)
            return std::nullopt;
        if (depth == 1) {
            if (sawRoot || tag.name != QByteArrayView("java"))
                return std::nullopt;
            sawRoot = true;
        } else if (depth == 2) {
            QByteArrayView cls;
            if (sawObject || tag.name != QByteArrayView("object") || tag.attributes.size() != 1
                || !scanAttribute(tag, "class", attributeBuffer, cls)
                || cls != QByteArrayView(javaClassUtf8))
                return std::nullopt;
            sawObject = true;
        } else if (depth == 3) {
            QByteArrayView property;
            if (tag.name != QByteArrayView("void")
                || !scanAttribute(tag, "property", attributeBuffer, property))
                return std::nullopt;
            statement = Statement();
            statement.iWanted = wantedIndex(property);
        } else if (depth == 4) {
            ++statement.nValues;
            if (statement.iWanted >= 0) {
                statement.oValue.sElement = QString::fromUtf8(tag.name);
                statement.oValue.sText.clear();
            }
            pendingText.clear();
            if (!tag.attributes.empty())
                statement.bPlain = false;
        } else {
            statement.bPlain = false;
        }
        if (tag.empty) {
            if (depth == 4)
                statement.oValue.sText.clear();
            if (depth == 3 && statement.iWanted >= 0)
                ++seen[size_t(statement.iWanted)];
            if (depth <= 2)
                return std::nullopt;
            continue;
        }
        open.push_back(tag.name);
    }
    if (!sawObject || !open.empty())
        return std::nullopt;
    for (size_t i = 0; i < seen.size(); ++i)
        if (seen[i] > 1)
            values.remove(names.at(qsizetype(i)));
    return values;
}

bool BeanXmlScan::isVersion(const QByteArray &xml, const QString &javaClass,
                            const QString &version)
{
    const QString name = QStringLiteral("_VERSION");
    const std::optional<QHash<QString, Value>> values = topValues(xml, javaClass, {name});
    if (!values)
        return false;
    const auto stored = values->constFind(name);
    return stored != values->cend() && stored->sElement == QLatin1String("string")
           && stored->sText == version;
}

namespace {

// The declaration the encoder writes first.
constexpr QByteArrayView c_scanDeclaration("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");

// Valid UTF-8 of characters XML allows and no carriage return (a reader turns line ends into
// line feeds): bytes below 0x20 other than tab and line feed, and U+FFFE and U+FFFF, are not.
bool scanIsPlainText(QByteArrayView xml)
{
    if (!xml.isValidUtf8())
        return false;
    for (qsizetype i = 0; i < xml.size(); ++i) {
        const uchar c = uchar(xml[i]);
        if (c < 0x20 && c != '\t' && c != '\n')
            return false;
        // U+FFFE and U+FFFF are EF BF BE and EF BF BF.
        if (c == 0xEF && i + 2 < xml.size() && uchar(xml[i + 1]) == 0xBF
            && (uchar(xml[i + 2]) == 0xBE || uchar(xml[i + 2]) == 0xBF))
            return false;
    }
    return !xml.contains(QByteArrayView("]]>"));
}

// Raw text or an attribute value as a reader gives it, into out (whose room is kept from one
// call to the next); false when it is not plain. QString::fromUtf8 would drop a leading byte order
// mark, which a reader keeps as a character of the text: such a text is left to the reader.
bool scanPlainString(QByteArrayView raw, QByteArray &unescaped, QString &out)
{
    QByteArrayView bytes = raw;
    if (raw.contains('&')) {
        unescaped.clear();
        if (!scanUnescape(raw, &unescaped))
            return false;
        bytes = unescaped;
    } else if (!scanUnescape(raw, nullptr)) {
        return false;
    }
    if (std::all_of(bytes.begin(), bytes.end(), [](char c) { return uchar(c) < 0x80; })) {
        out.resize(0);
        out.append(QLatin1String(bytes));
        return true;
    }
    if (bytes.startsWith(QByteArrayView("\xEF\xBB\xBF")))
        return false;
    out = QString::fromUtf8(bytes);
    return true;
}

// A name as a reader without prefixes gives it.
bool scanIsPlainName(QByteArrayView name)
{
    return !name.contains(':');
}

} // namespace

bool BeanXmlScan::readPlain(QByteArrayView xml, PlainEvents &events)
{
    if (!xml.startsWith(c_scanDeclaration) || !scanIsPlainText(xml))
        return false;
    ScanCursor cursor(xml.sliced(c_scanDeclaration.size()));
    ScanTag tag;
    // Kept from one tag or text to the next: only the texts a document keeps are new strings.
    QByteArray unescaped;
    QString text;
    QString name;
    std::vector<QByteArrayView> open;
    bool sawRoot = false;
    while (!cursor.atEnd()) {
        if (cursor.peek() != '<') {
            const QByteArrayView raw = cursor.text();
            if (open.empty()) {
                if (!scanIsBlank(raw))
                    return false;
                continue;
            }
            if (!scanPlainString(raw, unescaped, text)
                || !events.characters(text, scanIsBlank(raw)))
                return false;
            continue;
        }
        if (!cursor.tag(tag) || !scanIsPlainName(tag.name))
            return false;
        if (tag.closing) {
            if (open.empty() || open.back() != tag.name || !events.endElement())
                return false;
            open.pop_back();
            continue;
        }
        if (open.empty() && std::exchange(sawRoot, true))
            return false;
        QXmlStreamAttributes attributes;
        for (const ScanAttribute &attribute : tag.attributes) {
            // A reader takes "xmlns" as a declaration and normalises tabs and line breaks.
            if (!scanIsPlainName(attribute.name) || attribute.name == QByteArrayView("xmlns")
                || attribute.value.contains('\t') || attribute.value.contains('\n'))
                return false;
            if (!scanPlainString(attribute.value, unescaped, text))
                return false;
            attributes.append(QString::fromLatin1(attribute.name), text);
        }
        name.resize(0);
        name.append(QLatin1String(tag.name));
        if (!events.startElement(name, attributes))
            return false;
        if (tag.empty) {
            if (!events.endElement())
                return false;
        } else {
            open.push_back(tag.name);
        }
    }
    return sawRoot && open.empty();
}

std::optional<QString> BeanXmlScan::headClass(QByteArrayView head)
{
    static constexpr QByteArrayView c_declaration = c_scanDeclaration;
    if (!head.startsWith(c_declaration))
        return std::nullopt;
    ScanCursor cursor(head.sliced(c_declaration.size()));
    ScanTag tag;
    for (const QByteArrayView expected : {QByteArrayView("java"), QByteArrayView("object")}) {
        if (!scanIsBlank(cursor.text()) || cursor.atEnd() || !cursor.tag(tag) || tag.closing
            || tag.empty || tag.name != expected)
            return std::nullopt;
        // Names without a prefix and values a reader takes as they stand: printable ASCII
        // without references.
        for (const ScanAttribute &attribute : tag.attributes) {
            if (attribute.name.contains(':'))
                return std::nullopt;
            for (const char c : attribute.value)
                if (c < 0x20 || c > 0x7e || c == '&')
                    return std::nullopt;
        }
    }
    for (const ScanAttribute &attribute : tag.attributes)
        if (attribute.name == QByteArrayView("class"))
            return QString::fromLatin1(attribute.value);
    return std::nullopt;
}

} // namespace kelp::settings
