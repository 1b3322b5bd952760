/*
 * Turns printer data into whole sheets in memory, a byte for each dot. Both public readers wrap
 * their source in a device and pass it to one routine, which opens a reader on it, refuses a print
 * with too much blank media, then takes the sheets in order: band rectangles and modes are copied,
 * and the composer's packed strips are spread into the sheet's raster. The first failure ends the
 * read with no result, so sheets already done are dropped.
 */
#include "VexPrintSheets.h"

#include "VexPrintReader.h"
#include "VexSheetComposer.h"

#include <QtCore/QBuffer>
#include <QtCore/QFile>

namespace kelp::vex {

namespace {
namespace printsheets {

std::optional<VexPrintData> readPrint(QIODevice *device, QString *error)
{
    const auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return std::nullopt;
    };
    VexPrintReader reader;
    if (!reader.open(device))
        return fail(reader.error());
    if (const QString why = VexSheetComposer::whyNotDrawn(reader); !why.isNull())
        return fail(why);
    VexPrintData data;
    data.dScanDpi = reader.scanDpi();
    data.dFeedDpi = reader.feedDpi();
    data.iFormat = reader.format();
    data.job = reader.job();
    for (int n = 0; n < reader.sheets().size(); ++n) {
        const VexPrnSheet &sheet = reader.sheets().at(n);
        VexPrintedSheet printed;
        printed.rctSheet = sheet.rctSheet;
        for (const VexPrnBand &band : sheet.bands) {
            printed.bands.append(band.rctBand);
            printed.modes.append(band.iMode);
        }
        VexRaster &raster = printed.raster;
        raster.iWidth = sheet.rctSheet.width();
        raster.iHeight = sheet.rctSheet.height();
        raster.iBits = 8;
        raster.dScanDpi = data.dScanDpi;
        raster.dFeedDpi = data.dFeedDpi;
        raster.inks = sheet.inks;
        // A sheet with no inks has nothing to lay, so it keeps its rectangle and band lists while
        // its raster is left unallocated.
        if (raster.planes() > 0) {
            if (const QString why = VexSheetComposer::whyNotDrawn(sheet); !why.isNull())
                return fail(QStringLiteral("sheet %1: %2").arg(n + 1).arg(why));
            // Tested before allocating. Exactly the limit passes: 16384 x 16384 dots in 4 planes
            // is 2^30 bytes.
            if (raster.planeBytes() * raster.planes() > VEX_PRINTED_SHEET_MAX_BYTES)
                return fail(QStringLiteral("sheet %1: %2 x %3 dots in %4 planes is more than "
                                           "is held in memory")
                                .arg(n + 1).arg(raster.iWidth).arg(raster.iHeight)
                                .arg(raster.planes()));
            raster.allocate();
            VexSheetComposer composer(reader, n);
            while (composer.next()) {
                for (int p = 0; p < raster.planes(); ++p) {
                    for (int y = 0; y < composer.rows(); ++y) {
                        const uchar *bits = composer.row(p, y);
                        uchar *dots = raster.row(p, composer.top() + y);
                        // Dots are packed from bit 7 down: x = 10 tests byte 1 with mask 0x20.
                        for (int x = 0; x < raster.iWidth; ++x)
                            dots[x] = (bits[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
                    }
                }
            }
            // next() also returns false at the sheet's end, so only the error text tells a
            // finished sheet from a failed read.
            if (!composer.error().isEmpty())
                return fail(QStringLiteral("sheet %1: %2").arg(n + 1).arg(composer.error()));
        }
        data.sheets.append(printed);
    }
    return data;
}

} // namespace printsheets
} // namespace

QString VexPrintData::jobValue(const QString &key) const
{
    // Keys are compared with their case, and the first of several equal keys wins.
    for (const auto &[k, v] : job)
        if (k == key)
            return v;
    return QString();
}

std::optional<VexPrintData> vexReadPrintBytes(const QByteArray &bytes, QString *error)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return printsheets::readPrint(&buffer, error);
}

std::optional<VexPrintData> vexReadPrintData(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        if (error)
            *error = file.errorString();
        return std::nullopt;
    }
    return printsheets::readPrint(&file, error);
}

} // namespace kelp::vex
