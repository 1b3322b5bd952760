// The printed sheets of a whole print held in memory, one byte a dot, so a test can compare
// what reached the printer with the layout dot by dot. Read through VexPrintReader and laid by
// VexSheetComposer, with their checks; meant for small prints (a sheet whose planes would take
// more than 1 GiB is refused). Qt Core only.
#pragma once

#include "vex/VexRaster.h"

#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QRect>
#include <QtCore/QString>

#include <optional>

namespace kelp::vex {

struct VexPrintedSheet {
    QRect rctSheet;     // media dots
    VexRaster raster;   // 8 bits a dot, 0 or 255, one plane per ink met, sheet-sized
    QList<QRect> bands; // the media rectangle of every band, in stream order
    QList<int> modes;   // every band's mode (VEX_PRN_COVER, VEX_PRN_LAYER), in stream order
};

struct VexPrintData {
    double dScanDpi = 0;
    double dFeedDpi = 0;
    int iFormat = 0;
    // The job record's values in stream order; empty for a stream without one (format 1).
    QList<QPair<QString, QString>> job;
    QList<VexPrintedSheet> sheets;
    // A value of the job record; a null text when the record has none.
    QString jobValue(const QString &key) const;
};

// The most bytes the planes of one sheet may take here.
inline constexpr qint64 VEX_PRINTED_SHEET_MAX_BYTES = qint64(1) << 30;

// The sheets of a printer-data stream; none when it is not of this format or is damaged (cut
// short, a band outside its sheet, ...), or a sheet is too large to hold; error, when given,
// then says why.
std::optional<VexPrintData> vexReadPrintBytes(const QByteArray &bytes, QString *error = nullptr);
std::optional<VexPrintData> vexReadPrintData(const QString &path, QString *error = nullptr);

} // namespace kelp::vex
