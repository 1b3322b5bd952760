// Reads what a PostScript, EPS or PDF file says about itself without executing it: the document
// structuring comments of a PostScript header (title, creator, bounding box, pages), the
// information dictionary of a PDF when it is stored plainly, and which colour spaces and
// picture operators the text mentions. Header-only, Qt Core; never interprets the program.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QFile>
#include <QtCore/QList>
#include <QtCore/QString>

#include <algorithm>

namespace kelp::vex {

struct VexDscInfo {
    QByteArray title;    // as written, without the brackets of a PostScript string
    QByteArray creator;
    QList<double> boundingBox;  // llx lly urx ury, when given
    int iPages = 0;             // 0: not said
    bool bCmyk = false;
    bool bRgb = false;
    bool bGray = false;
    bool bPictures = false;  // image, colorimage or image XObjects
};

namespace vexdsc {

// "(text)" becomes text; other values stay as they are.
inline QByteArray unbracket(QByteArray value)
{
    value = value.trimmed();
    if (value.startsWith('(') && value.endsWith(')'))
        value = value.mid(1, value.size() - 2);
    return value;
}

// The string value of key in a PDF dictionary: a literal string (nested brackets and
// backslash escapes) or a hex string; UTF-16 text (with its byte-order mark) becomes UTF-8.
inline QByteArray pdfString(const QByteArray &text, const QByteArray &key)
{
    qsizetype at = text.indexOf(key);
    while (at >= 0) {
        qsizetype i = at + key.size();
        while (i < text.size() && (text[i] == ' ' || text[i] == '\r' || text[i] == '\n'))
            ++i;
        QByteArray value;
        if (i < text.size() && text[i] == '(') {
            int depth = 1;
            for (++i; i < text.size() && depth > 0; ++i) {
                const char c = text[i];
                if (c == '\\' && i + 1 < text.size()) {
                    const char next = text[++i];
                    value.append(next == 'n' ? '\n' : next == 'r' ? '\r' : next == 't' ? '\t' : next);
                    continue;
                }
                if (c == '(')
                    ++depth;
                else if (c == ')' && --depth == 0)
                    break;
                value.append(c);
            }
        } else if (i < text.size() && text[i] == '<' && text.mid(i, 2) != "<<") {
            const qsizetype end = text.indexOf('>', i);
            value = QByteArray::fromHex(text.mid(i + 1, end < 0 ? 0 : end - i - 1));
        } else {
            at = text.indexOf(key, at + 1);
            continue;
        }
        if (value.startsWith("\xFE\xFF")) {
            QString decoded;
            for (qsizetype k = 2; k + 1 < value.size(); k += 2)
                decoded.append(QChar(ushort(uchar(value[k]) << 8 | uchar(value[k + 1]))));
            value = decoded.toUtf8();
        }
        return value;
    }
    return QByteArray();
}

// The regular expressions' \s, \d and word characters, as they read Latin-1 text: ASCII only.
inline bool isBlank(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}
inline bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}
inline bool isWordChar(char c)
{
    return isDigit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

// The end of "/Type", blanks, "/Pages" and a word boundary written at at; -1 when not so.
inline qsizetype pagesTypeEnd(QByteArrayView text, qsizetype at)
{
    if (!text.sliced(at).startsWith("/Type"))
        return -1;
    qsizetype i = at + 5;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    if (!text.sliced(i).startsWith("/Pages"))
        return -1;
    i += 6;
    return i < text.size() && isWordChar(text[i]) ? -1 : i;
}

// The digits of "/Count", blanks (at least one) and digits written at at, as the span
// [first, end); false when not so.
inline bool countDigits(QByteArrayView text, qsizetype at, qsizetype &first, qsizetype &end)
{
    if (!text.sliced(at).startsWith("/Count"))
        return false;
    qsizetype i = at + 6;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    if (i == at + 6 || i >= text.size() || !isDigit(text[i]))
        return false;
    first = i;
    while (i < text.size() && isDigit(text[i]))
        ++i;
    end = i;
    return true;
}

// The page count of a PDF's page tree: the first "/Type /Pages" followed, before the
// dictionary's next '>', by "/Count n"; else the first "/Count n" followed so by "/Type /Pages".
// -1 when neither is written. Scans the bytes as they are (a file of pictures runs to megabytes).
inline int pdfPageCount(QByteArrayView text)
{
    qsizetype first = 0, end = 0;
    for (qsizetype at = text.indexOf("/Type"); at >= 0; at = text.indexOf("/Type", at + 1)) {
        const qsizetype from = pagesTypeEnd(text, at);
        if (from < 0)
            continue;
        const qsizetype close = text.indexOf('>', from);
        const qsizetype limit = close < 0 ? text.size() : close;
        for (qsizetype count = text.indexOf("/Count", from); count >= 0 && count < limit;
             count = text.indexOf("/Count", count + 1)) {
            if (countDigits(text, count, first, end))
                return text.sliced(first, end - first).toByteArray().toInt();
        }
    }
    for (qsizetype at = text.indexOf("/Count"); at >= 0; at = text.indexOf("/Count", at + 1)) {
        if (!countDigits(text, at, first, end))
            continue;
        const qsizetype close = text.indexOf('>', end);
        const qsizetype limit = close < 0 ? text.size() : close;
        for (qsizetype type = text.indexOf("/Type", end); type >= 0 && type < limit;
             type = text.indexOf("/Type", type + 1)) {
            if (pagesTypeEnd(text, type) >= 0)
                return text.sliced(first, end - first).toByteArray().toInt();
        }
    }
    return -1;
}

} // namespace vexdsc

// Reads at most limitBytes of the file. A missing file gives an empty record.
inline VexDscInfo vexReadDsc(const QString &path, qint64 limitBytes = 16 * 1024 * 1024)
{
    VexDscInfo info;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return info;
    // Mapped rather than copied where the file allows it: only what the scans reach is read.
    const qint64 mapped = std::min(file.size(), limitBytes);
    uchar *view = mapped > 0 ? file.map(0, mapped) : nullptr;
    const QByteArray text = view ? QByteArray::fromRawData(reinterpret_cast<const char *>(view),
                                                           qsizetype(mapped))
                                 : file.read(limitBytes);
    const bool pdf = text.startsWith("%PDF-");
    if (!pdf) {
        // Header comments run until "%%EndComments" or the first line that is no comment.
        qsizetype at = 0;
        while (at < text.size()) {
            qsizetype end = text.indexOf('\n', at);
            if (end < 0)
                end = text.size();
            const QByteArray line = text.mid(at, end - at).trimmed();
            at = end + 1;
            if (line.startsWith("%%EndComments") || (!line.isEmpty() && !line.startsWith('%')))
                break;
            const qsizetype colon = line.indexOf(':');
            if (!line.startsWith("%%") || colon < 0)
                continue;
            const QByteArray key = line.mid(2, colon - 2);
            const QByteArray value = line.mid(colon + 1).trimmed();
            if (value.startsWith("(atend)"))
                continue;
            if (key == "Title" && info.title.isEmpty())
                info.title = vexdsc::unbracket(value);
            else if (key == "Creator" && info.creator.isEmpty())
                info.creator = vexdsc::unbracket(value);
            else if (key == "BoundingBox" && info.boundingBox.isEmpty()) {
                for (const QByteArray &number : value.simplified().split(' '))
                    info.boundingBox.append(number.toDouble());
                if (info.boundingBox.size() != 4)
                    info.boundingBox.clear();
            } else if (key == "Pages" && info.iPages == 0)
                info.iPages = value.split(' ').value(0).toInt();
        }
        info.bCmyk = text.contains("setcmykcolor") || text.contains("/DeviceCMYK");
        info.bRgb = text.contains("setrgbcolor") || text.contains("/DeviceRGB")
            || text.contains("sethsbcolor");
        info.bGray = text.contains("setgray") || text.contains("/DeviceGray");
        info.bPictures = text.contains("colorimage") || text.contains(" image");
        return info;
    }
    info.title = vexdsc::pdfString(text, "/Title");
    info.creator = vexdsc::pdfString(text, "/Creator");
    if (const int pages = vexdsc::pdfPageCount(text); pages >= 0)
        info.iPages = pages;
    info.bCmyk = text.contains("/DeviceCMYK");
    info.bRgb = text.contains("/DeviceRGB");
    info.bGray = text.contains("/DeviceGray");
    info.bPictures = text.contains("/Subtype /Image") || text.contains("/Subtype/Image");
    return info;
}

} // namespace kelp::vex
