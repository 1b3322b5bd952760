// Turns the print library's printer data (format in platform/vex/VexCmdPrn7/README.md) back
// into the printed sheets, so a test can compare what reached the printer with the layout.
// Header-only.
#pragma once

#include "VexRasterImage.h"

#include "vex/VexCmdPrn7.h"
#include "vex/VexRaster.h"

#include <QtCore/QFile>
#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QRect>
#include <QtCore/QString>
#include <QtCore/QtEndian>

#include <cstring>
#include <optional>

namespace kelp::test {

struct VexPrintedSheet {
    QRect rctSheet;             // media dots
    kelp::vex::VexRaster raster;  // 8 bits a dot, 0 or 255, one plane per ink met, sheet-sized
    QList<QRect> bands;         // the media rectangle of every band, in stream order
    QList<int> modes;           // every band's mode (VEX_PRN_COVER, VEX_PRN_LAYER), in stream order
};

struct VexPrintData {
    double dScanDpi = 0;
    double dFeedDpi = 0;
    int iFormat = 0;
    // The job record's values in stream order; empty for a stream without one (format 1).
    QList<QPair<QString, QString>> job;
    QList<VexPrintedSheet> sheets;
    // A value of the job record; a null text when the record has none.
    QString jobValue(const QString &key) const
    {
        for (const auto &[k, v] : job)
            if (k == key)
                return v;
        return QString();
    }
};

// The sheets of a printer-data stream; none when it is not of this format, is cut short, or
// holds a band outside its sheet.
inline std::optional<VexPrintData> vexReadPrintBytes(const QByteArray &bytes)
{
    using namespace kelp::vex;
    qint64 at = 0;
    auto has = [&](qint64 n) { return at + n <= bytes.size(); };
    auto u32 = [&](qint64 off) { return qFromLittleEndian<quint32>(bytes.constData() + at + off); };
    auto i32 = [&](qint64 off) { return qFromLittleEndian<qint32>(bytes.constData() + at + off); };
    auto f64 = [&](qint64 off) {
        const quint64 bits = qFromLittleEndian<quint64>(bytes.constData() + at + off);
        double value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    };
    if (!has(VEX_PRN_HEADER_SIZE) || !bytes.startsWith(VEX_PRN_MAGIC)
        || u32(8) != quint32(VEX_PRN_HEADER_SIZE))
        return std::nullopt;
    VexPrintData data;
    data.dScanDpi = f64(16);
    data.dFeedDpi = f64(24);
    data.iFormat = int(u32(12));
    at = VEX_PRN_HEADER_SIZE;

    struct Planes {
        QRect sheet;
        QList<QRect> bands;
        QList<int> modes;
        QByteArray inks;
        QList<QByteArray> planes;
        int plane(int ink)
        {
            const int index = int(inks.indexOf(char(ink)));
            if (index >= 0)
                return index;
            inks.append(char(ink));
            planes.append(QByteArray(qsizetype(sheet.width()) * sheet.height(), '\0'));
            return int(planes.size()) - 1;
        }
    };
    QList<Planes> sheets;
    int bandCount = 0;
    for (;;) {
        if (!has(4))
            return std::nullopt;
        const quint32 tag = u32(0);
        if (tag == VEX_PRN_TAG_END) {
            if (!has(VEX_PRN_END_SIZE) || u32(4) != quint32(sheets.size())
                || u32(8) != quint32(bandCount) || at + VEX_PRN_END_SIZE != bytes.size())
                return std::nullopt;
            break;
        }
        if (tag == VEX_PRN_TAG_JOB) {
            // One record, before the first sheet.
            if (!has(8) || !sheets.isEmpty() || !data.job.isEmpty() || !has(8 + qint64(u32(4))))
                return std::nullopt;
            const qint64 size = u32(4);
            data.job = vexParseJobRecord(bytes.mid(at + 8, size));
            at += 8 + size;
            continue;
        }
        if (tag == VEX_PRN_TAG_SHEET) {
            if (!has(VEX_PRN_SHEET_SIZE))
                return std::nullopt;
            Planes sheet;
            sheet.sheet = QRect(i32(4), i32(8), int(u32(12)), int(u32(16)));
            sheets.append(sheet);
            at += VEX_PRN_SHEET_SIZE;
            continue;
        }
        if (tag != VEX_PRN_TAG_BAND || sheets.isEmpty() || !has(VEX_PRN_BAND_SIZE))
            return std::nullopt;
        Planes &sheet = sheets.last();
        const QRect band(i32(4), i32(8), int(u32(12)), int(u32(16)));
        const int planes = int(u32(20));
        const int mode = int(u32(24));
        const int bitOffset = int(u32(28));
        const int rowBytes = int(u32(32));
        const QByteArray inks = bytes.mid(at + 36, planes);
        if (planes < 1 || planes > VEX_RASTER_MAX_PLANES || bitOffset > 7
            || rowBytes != (bitOffset + band.width() + 7) / 8 || !sheet.sheet.contains(band))
            return std::nullopt;
        const quint32 filler = u32(44);
        if (filler >= 4096 || !has(VEX_PRN_BAND_SIZE + qint64(filler)))
            return std::nullopt;
        at += VEX_PRN_BAND_SIZE + qint64(filler);
        if (!has(qint64(planes) * band.height() * rowBytes))
            return std::nullopt;
        const int w = sheet.sheet.width();
        const int x0 = band.x() - sheet.sheet.x();
        const int y0 = band.y() - sheet.sheet.y();
        if (mode == VEX_PRN_COVER) {
            for (QByteArray &plane : sheet.planes) {
                for (int y = 0; y < band.height(); ++y)
                    std::memset(plane.data() + qsizetype(y0 + y) * w + x0, 0, band.width());
            }
        }
        for (int p = 0; p < planes; ++p) {
            QByteArray &plane = sheet.planes[sheet.plane(uchar(inks.at(p)))];
            for (int y = 0; y < band.height(); ++y) {
                const auto *row = reinterpret_cast<const uchar *>(bytes.constData()) + at;
                for (int x = 0; x < band.width(); ++x) {
                    const int bit = bitOffset + x;
                    if (row[bit / 8] & (0x80 >> (bit % 8)))
                        plane[qsizetype(y0 + y) * w + x0 + x] = char(0xff);
                }
                at += rowBytes;
            }
        }
        sheet.bands.append(band);
        sheet.modes.append(mode);
        ++bandCount;
    }
    for (const Planes &sheet : sheets) {
        VexPrintedSheet printed;
        printed.rctSheet = sheet.sheet;
        printed.bands = sheet.bands;
        printed.modes = sheet.modes;
        printed.raster.iWidth = sheet.sheet.width();
        printed.raster.iHeight = sheet.sheet.height();
        printed.raster.iBits = 8;
        printed.raster.dScanDpi = data.dScanDpi;
        printed.raster.dFeedDpi = data.dFeedDpi;
        printed.raster.inks = sheet.inks;
        for (const QByteArray &plane : sheet.planes)
            printed.raster.data += plane;
        data.sheets.append(printed);
    }
    return data;
}

inline std::optional<VexPrintData> vexReadPrintData(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return vexReadPrintBytes(file.readAll());
}

// Where sheet n sits on the media and where each of its bands sits on it, as the decoder prints
// it: media dots (x across from the scan origin, y along the feed) and millimetres, and each band
// also in the sheet's picture (x to the right, y downwards from the picture's top left).
inline QString vexDescribePlacement(const VexPrintData &data, int n)
{
    const VexPrintedSheet &sheet = data.sheets.at(n);
    const auto mm = [](int dots, double dpi) {
        return QString::number(dpi > 0 ? dots * 25.4 / dpi : 0.0, 'f', 2);
    };
    const auto where = [&](const QRect &r) {
        return QStringLiteral("scan %1, feed %2 dots (%3, %4 mm), %5 x %6 dots (%7 x %8 mm)")
            .arg(r.x()).arg(r.y()).arg(mm(r.x(), data.dScanDpi), mm(r.y(), data.dFeedDpi))
            .arg(r.width()).arg(r.height())
            .arg(mm(r.width(), data.dScanDpi), mm(r.height(), data.dFeedDpi));
    };
    QString text = QStringLiteral("    on the media at %1\n").arg(where(sheet.rctSheet));
    for (qsizetype b = 0; b < sheet.bands.size(); ++b) {
        const QRect band = sheet.bands.at(b);
        text += QStringLiteral("    band %1 at %2; in the picture at x %3, y %4\n")
                    .arg(b + 1)
                    .arg(where(band))
                    .arg(band.x() - sheet.rctSheet.x())
                    .arg(band.y() - sheet.rctSheet.y());
    }
    return text;
}

// The job record as the decoder prints it: one "key = value" line each, or a note that the
// stream has none.
inline QString vexDescribeJobRecord(const VexPrintData &data)
{
    if (data.job.isEmpty())
        return QStringLiteral("  job record: none (format %1)\n").arg(data.iFormat);
    QString text = QStringLiteral("  job record (%1 values):\n").arg(data.job.size());
    for (const auto &[key, value] : data.job)
        text += QStringLiteral("    %1 = %2\n").arg(key, value);
    return text;
}

// Where each sheet lies along the media, with the blank media fed before it (the margins and
// feeds between form-fed pages), in dots and millimetres.
inline QString vexDescribeSheetPlaces(const VexPrintData &data)
{
    const auto mm = [&data](int dots) {
        return QString::number(data.dFeedDpi > 0 ? dots * 25.4 / data.dFeedDpi : 0.0, 'f', 2);
    };
    QString text = QStringLiteral("  sheets along the feed:\n");
    for (qsizetype n = 0; n < data.sheets.size(); ++n) {
        const QRect r = data.sheets.at(n).rctSheet;
        text += QStringLiteral("    sheet %1: feed %2 to %3 dots (%4 to %5 mm)")
                    .arg(n + 1).arg(r.top()).arg(r.top() + r.height())
                    .arg(mm(r.top()), mm(r.top() + r.height()));
        if (n > 0) {
            const QRect before = data.sheets.at(n - 1).rctSheet;
            const int blank = r.top() - (before.top() + before.height());
            text += QStringLiteral(", %1 dots (%2 mm) after sheet %3").arg(blank).arg(mm(blank))
                        .arg(n);
        }
        text += QLatin1Char('\n');
    }
    return text;
}

// The sheet as ink on white paper (see vexRasterToImage).
inline QImage vexPrintedSheetToImage(const VexPrintedSheet &sheet)
{
    return vexRasterToImage(sheet.raster);
}

} // namespace kelp::test
