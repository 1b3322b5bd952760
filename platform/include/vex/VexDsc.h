// Reads what a PostScript, EPS or PDF file says about itself without executing it: the document
// structuring comments of a PostScript header (title, creator, bounding box, pages), the
// information dictionary of a PDF when it is stored plainly, and which colour spaces and
// picture operators the text mentions. Header-only, Qt Core; never interprets the program.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QFile>
#include <QtCore/QList>
#include <QtCore/QRegularExpression>
#include <QtCore/QString>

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

} // namespace vexdsc

// Reads at most limitBytes of the file. A missing file gives an empty record.
inline VexDscInfo vexReadDsc(const QString &path, qint64 limitBytes = 16 * 1024 * 1024)
{
    VexDscInfo info;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return info;
    const QByteArray text = file.read(limitBytes);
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
    static const QRegularExpression count(QStringLiteral("/Type\\s*/Pages\\b[^>]*?/Count\\s+(\\d+)"));
    static const QRegularExpression countFirst(QStringLiteral("/Count\\s+(\\d+)[^>]*?/Type\\s*/Pages\\b"));
    const QString latin = QString::fromLatin1(text);
    info.title = vexdsc::pdfString(text, "/Title");
    info.creator = vexdsc::pdfString(text, "/Creator");
    auto pages = count.match(latin);
    if (!pages.hasMatch())
        pages = countFirst.match(latin);
    if (pages.hasMatch())
        info.iPages = pages.captured(1).toInt();
    info.bCmyk = text.contains("/DeviceCMYK");
    info.bRgb = text.contains("/DeviceRGB");
    info.bGray = text.contains("/DeviceGray");
    info.bPictures = text.contains("/Subtype /Image") || text.contains("/Subtype/Image");
    return info;
}

} // namespace kelp::vex
