#include "foundation/lang/PropertiesCodec.h"

namespace kelp::foundation {

namespace {

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\f';
}

// Properties.LineReader: one logical line at a time from ISO 8859-1 bytes. Leading blanks are
// dropped, comment and empty lines skipped, and a line ending in an odd number of backslashes
// continues on the next one, whose leading blanks are dropped as well.
class LineReader {
public:
    explicit LineReader(const QByteArray &data) : i_oData(data) {}

    // false at the end of the input.
    bool readLine(QString &line)
    {
        line.clear();
        bool skipWhiteSpace = true;
        bool appendedLineBegin = false;
        bool precedingBackslash = false;
        while (true) {
            if (i_iPos >= i_oData.size()) {
                if (line.isEmpty())
                    return false;
                if (precedingBackslash)
                    line.chop(1);
                return true;
            }
            const QChar c = QChar(static_cast<uchar>(i_oData[i_iPos++]));
            if (skipWhiteSpace) {
                if (isBlank(c))
                    continue;
                if (!appendedLineBegin && (c == u'\r' || c == u'\n'))
                    continue;
                skipWhiteSpace = false;
                appendedLineBegin = false;
            }
            if (line.isEmpty() && (c == u'#' || c == u'!')) {
                // A comment runs to the end of its line; a trailing backslash does not continue it.
                while (i_iPos < i_oData.size() && i_oData[i_iPos] != '\r' &&
                       i_oData[i_iPos] != '\n')
                    ++i_iPos;
                skipWhiteSpace = true;
                continue;
            }
            if (c != u'\n' && c != u'\r') {
                line += c;
                precedingBackslash = c == u'\\' ? !precedingBackslash : false;
                continue;
            }
            if (line.isEmpty()) {
                skipWhiteSpace = true;
                continue;
            }
            if (!precedingBackslash)
                return true;
            // The backslash at the end of the line is not part of it.
            line.chop(1);
            skipWhiteSpace = true;
            appendedLineBegin = true;
            precedingBackslash = false;
            if (c == u'\r' && i_iPos < i_oData.size() && i_oData[i_iPos] == '\n')
                ++i_iPos;
            if (i_iPos >= i_oData.size())
                return true;
        }
    }

private:
    const QByteArray &i_oData;
    qsizetype i_iPos = 0;
};

// Properties.loadConvert; nullopt for a malformed \uXXXX.
std::optional<QString> unescape(QStringView text)
{
    if (!text.contains(u'\\'))
        return text.toString();
    QString out;
    out.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        QChar c = text[i++];
        if (c != u'\\') {
            out += c;
            continue;
        }
        if (i >= text.size())
            break; // a lone backslash at the very end stands for nothing
        c = text[i++];
        if (c == u'u') {
            if (i > text.size() - 4)
                return std::nullopt;
            char16_t value = 0;
            for (int digit = 0; digit < 4; ++digit) {
                const char16_t h = text[i++].unicode();
                if (h >= u'0' && h <= u'9')
                    value = static_cast<char16_t>((value << 4) + h - u'0');
                else if (h >= u'a' && h <= u'f')
                    value = static_cast<char16_t>((value << 4) + 10 + h - u'a');
                else if (h >= u'A' && h <= u'F')
                    value = static_cast<char16_t>((value << 4) + 10 + h - u'A');
                else
                    return std::nullopt;
            }
            out += QChar(value);
            continue;
        }
        switch (c.unicode()) {
        case u't':
            out += u'\t';
            break;
        case u'r':
            out += u'\r';
            break;
        case u'n':
            out += u'\n';
            break;
        case u'f':
            out += u'\f';
            break;
        default:
            out += c;
            break;
        }
    }
    return out;
}

constexpr char c_aHexDigit[] = "0123456789ABCDEF";

void appendUnicodeEscape(QByteArray &out, char16_t c)
{
    out += "\\u";
    out += c_aHexDigit[(c >> 12) & 0xF];
    out += c_aHexDigit[(c >> 8) & 0xF];
    out += c_aHexDigit[(c >> 4) & 0xF];
    out += c_aHexDigit[c & 0xF];
}

// Properties.saveConvert with escUnicode: keys escape every blank, values only a leading one.
void appendEscaped(QByteArray &out, const QString &text, bool escapeSpace)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        switch (c) {
        case u' ':
            if (i == 0 || escapeSpace)
                out += '\\';
            out += ' ';
            break;
        case u'\\':
            out += "\\\\";
            break;
        case u'\t':
            out += "\\t";
            break;
        case u'\n':
            out += "\\n";
            break;
        case u'\r':
            out += "\\r";
            break;
        case u'\f':
            out += "\\f";
            break;
        case u'=':
        case u':':
        case u'#':
        case u'!':
            out += '\\';
            out += static_cast<char>(c);
            break;
        default:
            if (c < 0x20 || c > 0x7E)
                appendUnicodeEscape(out, c);
            else
                out += static_cast<char>(c);
            break;
        }
    }
}

// Properties.writeComments: characters above 0xFF as \uXXXX, the others as ISO 8859-1 bytes;
// a line break starts a new comment line unless the text there already starts with # or !.
void appendComment(QByteArray &out, const QString &header)
{
    out += '#';
    const qsizetype length = header.size();
    for (qsizetype i = 0; i < length; ++i) {
        const char16_t c = header[i].unicode();
        if (c > 0xFF) {
            appendUnicodeEscape(out, c);
        } else if (c == u'\n' || c == u'\r') {
            out += "\r\n";
            if (c == u'\r' && i != length - 1 && header[i + 1] == u'\n')
                ++i;
            if (i == length - 1 || (header[i + 1] != u'#' && header[i + 1] != u'!'))
                out += '#';
        } else {
            out += static_cast<char>(c);
        }
    }
    out += "\r\n";
}

} // namespace

std::optional<PropertiesCodec::Table> PropertiesCodec::read(const QByteArray &data)
{
    Table table;
    LineReader reader(data);
    QString line;
    while (reader.readLine(line)) {
        // Properties.load0: the key ends at the first unescaped '=', ':' or blank; blanks
        // around the separator (and one '=' or ':' after blanks) are skipped.
        const qsizetype limit = line.size();
        qsizetype keyLength = 0;
        qsizetype valueStart = limit;
        bool hasSeparator = false;
        bool precedingBackslash = false;
        while (keyLength < limit) {
            const QChar c = line[keyLength];
            if ((c == u'=' || c == u':') && !precedingBackslash) {
                valueStart = keyLength + 1;
                hasSeparator = true;
                break;
            }
            if (isBlank(c) && !precedingBackslash) {
                valueStart = keyLength + 1;
                break;
            }
            precedingBackslash = c == u'\\' ? !precedingBackslash : false;
            ++keyLength;
        }
        while (valueStart < limit) {
            const QChar c = line[valueStart];
            if (!isBlank(c)) {
                if (!hasSeparator && (c == u'=' || c == u':'))
                    hasSeparator = true;
                else
                    break;
            }
            ++valueStart;
        }
        const std::optional<QString> key = unescape(QStringView(line).left(keyLength));
        const std::optional<QString> value = unescape(QStringView(line).mid(valueStart));
        if (!key || !value)
            return std::nullopt;
        table.insert(*key, *value);
    }
    return table;
}

QByteArray PropertiesCodec::write(const Table &table, const QString &header)
{
    QByteArray out;
    if (!header.isNull())
        appendComment(out, header);
    for (auto it = table.cbegin(); it != table.cend(); ++it) {
        appendEscaped(out, it.key(), true);
        out += '=';
        appendEscaped(out, it.value(), false);
        out += "\r\n";
    }
    return out;
}

} // namespace kelp::foundation
