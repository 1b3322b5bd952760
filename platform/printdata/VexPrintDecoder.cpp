#include "VexPrintDecoder.h"

#include "VexPngStream.h"
#include "VexPrintReader.h"
#include "VexSheetComposer.h"

#include "vex/VexRaster.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryFile>
#include <QtCore/QTextStream>

#include <array>
#include <memory>
#include <vector>

#include <stdio.h>

namespace kelp::vex {

namespace {
namespace printdecoder {

QString mm(qint64 dots, double dpi)
{
    return QString::number(dpi > 0 ? dots * 25.4 / dpi : 0.0, 'f', 2);
}

// The job record: one "key = value" line each, or a note that the stream has none.
QString describeJobRecord(const VexPrintReader &reader)
{
    if (reader.job().isEmpty())
        return QStringLiteral("  job record: none (format %1)\n").arg(reader.format());
    QString text = QStringLiteral("  job record (%1 values):\n").arg(reader.job().size());
    for (const auto &[key, value] : reader.job())
        text += QStringLiteral("    %1 = %2\n").arg(key, value);
    return text;
}

// Where each sheet lies along the media, with the blank media fed before it (the margins and
// feeds between form-fed pages), in dots and millimetres. Written line by line: a print may
// hold a million sheets.
void describeSheetPlaces(const VexPrintReader &reader, QTextStream &out)
{
    const double dpi = reader.feedDpi();
    const QList<VexPrnSheet> &sheets = reader.sheets();
    out << "  sheets along the feed:\n";
    for (qsizetype n = 0; n < sheets.size(); ++n) {
        const QRect r = sheets.at(n).rctSheet;
        const qint64 end = qint64(r.top()) + r.height();
        out << QStringLiteral("    sheet %1: feed %2 to %3 dots (%4 to %5 mm)")
                   .arg(n + 1).arg(r.top()).arg(end).arg(mm(r.top(), dpi), mm(end, dpi));
        if (n > 0) {
            const QRect before = sheets.at(n - 1).rctSheet;
            const qint64 blank = r.top() - (qint64(before.top()) + before.height());
            out << QStringLiteral(", %1 dots (%2 mm) after sheet %3").arg(blank)
                       .arg(mm(blank, dpi)).arg(n);
        }
        out << '\n';
    }
}

// Where sheet n sits on the media and where each of its bands sits on it: media dots (x across
// from the scan origin, y along the feed) and millimetres, and each band also in the sheet's
// picture (x to the right, y downwards from the picture's top left). Written line by line: a
// sheet may hold a million bands.
void describePlacement(const VexPrintReader &reader, int n, QTextStream &out)
{
    const VexPrnSheet &sheet = reader.sheets().at(n);
    const auto where = [&](const QRect &r) {
        return QStringLiteral("scan %1, feed %2 dots (%3, %4 mm), %5 x %6 dots (%7 x %8 mm)")
            .arg(r.x()).arg(r.y())
            .arg(mm(r.x(), reader.scanDpi()), mm(r.y(), reader.feedDpi()))
            .arg(r.width()).arg(r.height())
            .arg(mm(r.width(), reader.scanDpi()), mm(r.height(), reader.feedDpi()));
    };
    out << QStringLiteral("    on the media at %1\n").arg(where(sheet.rctSheet));
    for (qsizetype b = 0; b < sheet.bands.size(); ++b) {
        const QRect band = sheet.bands.at(b).rctBand;
        out << QStringLiteral("    band %1 at %2; in the picture at x %3, y %4\n")
                   .arg(b + 1)
                   .arg(where(band))
                   .arg(band.x() - sheet.rctSheet.x())
                   .arg(band.y() - sheet.rctSheet.y());
    }
}

// The sheet picture's palette: no ink white, the mixes of cyan, magenta and yellow (index bit 0
// cyan, 1 magenta, 2 yellow), and black (8) wherever black lies. These are the colours of
// R = 255 - min(255, C + K) and so on, for dots that are 0 or 255.
QByteArray sheetPalette()
{
    QByteArray palette;
    for (int i = 0; i < 8; ++i) {
        palette.append(char((i & 1) ? 0 : 255));
        palette.append(char((i & 2) ? 0 : 255));
        palette.append(char((i & 4) ? 0 : 255));
    }
    palette.append(3, '\0');
    return palette;
}

// A byte of 8 dots spread over 8 nibbles, the first dot in the highest: the 4-bit pixels of a
// palette row.
const std::array<quint32, 256> &nibbles()
{
    static const std::array<quint32, 256> c_aNibbles = [] {
        std::array<quint32, 256> table{};
        for (int b = 0; b < 256; ++b) {
            for (int j = 0; j < 8; ++j)
                table[size_t(b)] |= quint32((b >> (7 - j)) & 1) << (28 - 4 * j);
        }
        return table;
    }();
    return c_aNibbles;
}

// One PNG being written under a temporary name beside its own, renamed into place by commit()
// once whole. It is not forced to the disk: a decoded picture is made again from the print.
struct PngFile {
    explicit PngFile(const QString &path) : sPath(path), oFile(path + QStringLiteral(".XXXXXX")) {}
    bool begin(int width, int height, int bits, const QByteArray &palette)
    {
        bOk = oFile.open()
            && oFile.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                    | QFileDevice::ReadGroup | QFileDevice::ReadOther)
            && oPng.begin(&oFile, width, height, bits, palette);
        return bOk;
    }
    void row(const uchar *data) { bOk = bOk && oPng.writeRow(data); }
    void rows(const uchar *data, int count) { bOk = bOk && oPng.writeRows(data, count); }
    bool commit()
    {
        if (!bOk || !oPng.finish() || !oFile.flush()
            || ::rename(QFile::encodeName(oFile.fileName()).constData(),
                        QFile::encodeName(sPath).constData())
                != 0)
            return false;
        oFile.setAutoRemove(false);
        return true;
    }

    QString sPath;
    QTemporaryFile oFile;
    VexPngStream oPng;
    bool bOk = false;
};

// Lays sheet n and writes its picture (and, with planes, one per plane) beside base; tells out
// what it wrote and each plane's dots. 0 or 1, as vexDecodePrint.
int decodeSheet(const VexPrintReader &reader, int n, const QString &base, bool planes,
                QTextStream &out)
{
    const VexPrnSheet &sheet = reader.sheets().at(n);
    const int width = sheet.rctSheet.width();
    const int height = sheet.rctSheet.height();
    VexSheetComposer composer(reader, n);
    const int count = composer.planes();
    const int rowBytes = composer.rowBytes();
    const QString png = base + QStringLiteral(".png");
    PngFile picture(png);
    if (!picture.begin(width, height, 4, sheetPalette())) {
        out << "  could not write " << png << Qt::endl;
        return 1;
    }
    std::vector<std::unique_ptr<PngFile>> plane_l;
    for (int p = 0; planes && p < count; ++p) {
        const QString path = base + QLatin1Char('-') + vexInkName(uchar(sheet.inks.at(p)))
            + QStringLiteral(".png");
        plane_l.push_back(std::make_unique<PngFile>(path));
        plane_l.back()->begin(width, height, 1, QByteArray());
    }
    const int c = int(sheet.inks.indexOf(char(VEX_INK_CYAN)));
    const int m = int(sheet.inks.indexOf(char(VEX_INK_MAGENTA)));
    const int y = int(sheet.inks.indexOf(char(VEX_INK_YELLOW)));
    const int k = int(sheet.inks.indexOf(char(VEX_INK_BLACK)));
    const std::array<quint32, 256> &spread = nibbles();
    std::vector<qint64> dots(size_t(count), 0);
    std::vector<uchar> pixels(size_t(rowBytes) * 4 + 4);
    std::vector<uchar> inverted(static_cast<size_t>(rowBytes));
    const uchar lastMask = uchar(width % 8 == 0 ? 0xff : 0xff << (8 - width % 8));
    // Rows no band crosses: white in the picture, and in a plane's (nothing laid).
    const std::vector<uchar> blankPixels(pixels.size(), 0);
    std::vector<uchar> blankPlane(static_cast<size_t>(rowBytes), 0xff);
    blankPlane.back() = lastMask;
    while (composer.next()) {
        for (int r = 0; r < composer.rows(); ++r) {
            if (composer.isBlank(r)) {
                int run = 1;
                while (r + run < composer.rows() && composer.isBlank(r + run))
                    ++run;
                picture.rows(blankPixels.data(), run);
                for (const std::unique_ptr<PngFile> &file : plane_l)
                    file->rows(blankPlane.data(), run);
                r += run - 1;
                continue;
            }
            const auto plane = [&](int p) { return p < 0 ? nullptr : composer.row(p, r); };
            const uchar *cyan = plane(c), *magenta = plane(m), *yellow = plane(y), *black = plane(k);
            for (int i = 0; i < rowBytes; ++i) {
                quint32 mix = (cyan ? spread[cyan[i]] : 0) | (magenta ? spread[magenta[i]] << 1 : 0)
                    | (yellow ? spread[yellow[i]] << 2 : 0);
                if (black) {
                    const quint32 laid = spread[black[i]];
                    mix = (mix & ~(laid * 0xf)) | laid << 3;
                }
                uchar *at = pixels.data() + 4 * qsizetype(i);
                at[0] = uchar(mix >> 24);
                at[1] = uchar(mix >> 16);
                at[2] = uchar(mix >> 8);
                at[3] = uchar(mix);
            }
            picture.row(pixels.data());
            for (int p = 0; p < count; ++p) {
                const uchar *bits = composer.row(p, r);
                dots[size_t(p)] += vexCountDots(bits, rowBytes);
                if (!planes)
                    continue;
                // Grey at 1 bit a pixel: a laid dot black (0), the rest white.
                for (int i = 0; i < rowBytes; ++i)
                    inverted[size_t(i)] = uchar(~bits[i]);
                inverted[size_t(rowBytes) - 1] &= lastMask;
                plane_l[size_t(p)]->row(inverted.data());
            }
        }
    }
    if (!composer.error().isEmpty()) {
        out << "  sheet " << n + 1 << ": " << composer.error() << Qt::endl;
        return 1;
    }
    if (!picture.commit()) {
        out << "  could not write " << png << Qt::endl;
        return 1;
    }
    out << "  sheet " << n + 1 << ": " << width << " x " << height << " dots -> " << png
        << Qt::endl;
    describePlacement(reader, n, out);
    int status = 0;
    const qint64 area = qint64(width) * height;
    for (int p = 0; p < count; ++p) {
        const int ink = uchar(sheet.inks.at(p));
        out << "    plane " << p + 1 << " " << vexInkName(ink) << " (ink " << ink
            << "): " << dots[size_t(p)] << " dots, "
            << QString::number(area > 0 ? 100.0 * dots[size_t(p)] / area : 0.0, 'f', 2)
            << " % covered";
        if (planes) {
            const QString path = plane_l[size_t(p)]->sPath;
            if (plane_l[size_t(p)]->commit()) {
                out << " -> " << path;
            } else {
                out << " (could not write " << path << ")";
                status = 1;
            }
        }
        out << Qt::endl;
    }
    return status;
}

} // namespace printdecoder
} // namespace

QString vexInkName(int ink)
{
    switch (ink) {
    case VEX_INK_CYAN: return QStringLiteral("cyan");
    case VEX_INK_MAGENTA: return QStringLiteral("magenta");
    case VEX_INK_YELLOW: return QStringLiteral("yellow");
    case VEX_INK_BLACK: return QStringLiteral("black");
    case VEX_INK_LIGHT_CYAN: return QStringLiteral("light-cyan");
    case VEX_INK_LIGHT_MAGENTA: return QStringLiteral("light-magenta");
    case VEX_INK_WHITE: return QStringLiteral("white");
    case VEX_INK_DISCHARGE: return QStringLiteral("discharge");
    case VEX_INK_CLEAR: return QStringLiteral("clear");
    case VEX_INK_CLEAR2: return QStringLiteral("clear2");
    default: return QStringLiteral("ink%1").arg(ink);
    }
}

int vexDecodePrint(const QString &file, const QString &folder, bool planes, QTextStream &out)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        out << file << ": cannot be read (" << in.errorString() << ")" << Qt::endl;
        return 1;
    }
    return vexDecodePrint(in, file, folder, planes, out);
}

int vexDecodePrint(QIODevice &in, const QString &file, const QString &folder, bool planes,
                   QTextStream &out)
{
    using namespace printdecoder;
    VexPrintReader reader;
    if (!reader.open(&in)) {
        out << file << ": " << reader.error() << Qt::endl;
        return 1;
    }
    if (const QString why = VexSheetComposer::whyNotDrawn(reader); !why.isNull()) {
        out << file << ": " << why << Qt::endl;
        return 1;
    }
    const QFileInfo info(file);
    const QString target = folder.isEmpty() ? info.absolutePath() : folder;
    QDir().mkpath(target);
    out << file << ": " << reader.sheets().size() << " sheet(s) at " << reader.scanDpi() << " x "
        << reader.feedDpi() << " dpi" << Qt::endl;
    out << describeJobRecord(reader);
    describeSheetPlaces(reader, out);
    int status = 0;
    for (int n = 0; n < reader.sheets().size(); ++n) {
        const VexPrnSheet &sheet = reader.sheets().at(n);
        if (sheet.rctSheet.isEmpty() || sheet.bands.isEmpty()) {
            out << "  sheet " << n + 1 << ": " << sheet.rctSheet.width() << " x "
                << sheet.rctSheet.height() << " dots, " << sheet.bands.size()
                << " band(s): nothing printed" << Qt::endl;
            status = 1;
            continue;
        }
        if (const QString why = VexSheetComposer::whyNotDrawn(sheet); !why.isNull()) {
            out << "  sheet " << n + 1 << ": " << why << Qt::endl;
            status = 1;
            continue;
        }
        const QString base =
            QDir(target).filePath(QStringLiteral("%1-sheet%2").arg(info.fileName()).arg(n + 1));
        status |= decodeSheet(reader, n, base, planes, out);
    }
    return status;
}

} // namespace kelp::vex
