/*
 * Parses a profile text once, in the constructor, into an ordered list of sections with their
 * keys, and answers lookups from that list without touching the disk again. The bytes pass through
 * decoding, line splitting and trimming before a value loses its quotes. Lookups go through _find;
 * readString cuts what it finds to a width, and readInt hands that text to parseInt. Duplicate
 * names are stored as they come, so the search order alone decides which one counts.
 */
#include "updater/IniProfileFile.h"

#include <QtCore/QFile>
#include <QtCore/QStringConverter>
#include <QtCore/QStringDecoder>

namespace kelp::updater {

namespace {

// The profile functions read a number through a text buffer of this many characters.
constexpr int INI_NUMBER_WIDTH = 30;

QString iniDecode(const QByteArray &data)
{
    // A byte-order mark names the encoding; without one the file is UTF-8, this platform's
    // counterpart of the Windows code page.
    const std::optional<QStringConverter::Encoding> marked = QStringConverter::encodingForData(data);
    QStringDecoder decoder(marked.value_or(QStringConverter::Utf8));
    QString text = decoder.decode(data);
    // A mark left in the text is not a blank that trimming drops, so it would hide a "[" on the
    // first line and lose that section.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

// One pair of matching single or double quotes around a value is not part of it.
QString iniUnquote(const QString &value)
{
    // The size test keeps a lone quote character from being taken for both ends of a pair.
    if (value.size() >= 2) {
        const QChar first = value.front();
        if ((first == QLatin1Char('"') || first == QLatin1Char('\'')) && value.back() == first)
            return value.mid(1, value.size() - 2);
    }
    return value;
}

int iniDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'z')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'Z')
        return u - u'A' + 10;
    // Larger than every base parseInt uses, so a character that is no digit ends the number.
    return 99;
}

} // namespace

IniProfileFile::IniProfileFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    i_bExists = true;
    const QString text = iniDecode(file.readAll());
    Section *current = nullptr;
    for (const QStringView rawLine : QStringView(text).split(QLatin1Char('\n'))) {
        const QStringView line = rawLine.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            const qsizetype close = line.indexOf(QLatin1Char(']'));
            // Without a "]" the length -1 takes the rest of the line, so "[Main" and "[ Main ]"
            // both name the section "Main".
            const QStringView name = line.mid(1, close < 0 ? -1 : close - 1).trimmed();
            i_oSection_l.append(Section{name.toString(), {}});
            // Appending may move the list's elements, so the pointer is taken anew after each
            // append and not kept across one.
            current = &i_oSection_l.last();
            continue;
        }
        if (!current)
            continue;
        // Only the first "=" separates: "a=b=c" gives the key "a" with the value "b=c". A line
        // without one becomes a key with an empty value.
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        Key key;
        key.sName = (equals < 0 ? line : line.left(equals)).trimmed().toString();
        if (equals >= 0)
            key.sValue = iniUnquote(line.mid(equals + 1).trimmed().toString());
        current->oKey_l.append(key);
    }
}

// The pointer returned leads into the object's own list, so it is valid only while this object
// lives and is not assigned to.
const QString *IniProfileFile::_find(const QString &section, const QString &key) const
{
    const QString sectionName = section.trimmed();
    const QString keyName = key.trimmed();
    for (const Section &candidate : i_oSection_l) {
        if (candidate.sName.compare(sectionName, Qt::CaseInsensitive) != 0)
            continue;
        // Only the first section of a name is looked at, as the profile functions do.
        for (const Key &entry : candidate.oKey_l) {
            if (entry.sName.compare(keyName, Qt::CaseInsensitive) == 0)
                return &entry.sValue;
        }
        return nullptr;
    }
    return nullptr;
}

QString IniProfileFile::readString(const QString &section, const QString &key, int width,
                                   const QString &defaultText) const
{
    const QString *value = _find(section, key);
    const QString &text = value ? *value : defaultText;
    return width > 0 ? text.left(width - 1) : QString();
}

int IniProfileFile::readInt(const QString &section, const QString &key, int defaultValue) const
{
    const QString text = readString(section, key, INI_NUMBER_WIDTH);
    return text.isEmpty() ? defaultValue : parseInt(text);
}

int IniProfileFile::parseInt(const QString &text)
{
    qsizetype at = 0;
    while (at < text.size() && text.at(at).unicode() <= u' ')
        ++at;
    bool negative = false;
    if (at < text.size() && (text.at(at) == QLatin1Char('+') || text.at(at) == QLatin1Char('-'))) {
        negative = text.at(at) == QLatin1Char('-');
        ++at;
    }
    int base = 10;
    if (at + 1 < text.size() && text.at(at) == QLatin1Char('0')) {
        const QChar prefix = text.at(at + 1);
        if (prefix == QLatin1Char('x'))
            base = 16;
        else if (prefix == QLatin1Char('o'))
            base = 8;
        else if (prefix == QLatin1Char('b'))
            base = 2;
        if (base != 10)
            at += 2;
    }
    // Unsigned arithmetic that wraps, so an overlong number gives what the platform gives.
    quint32 value = 0;
    for (; at < text.size(); ++at) {
        const int digit = iniDigit(text.at(at));
        if (digit >= base)
            break;
        // "0x1F" gives 1 * 16 + 15 = 31; "12abc" stops at "a", whose digit value 10 is not below
        // base 10, and gives 12; "4294967295" comes out as -1.
        value = value * static_cast<quint32>(base) + static_cast<quint32>(digit);
    }
    return static_cast<int>(negative ? 0u - value : value);
}

} // namespace kelp::updater
