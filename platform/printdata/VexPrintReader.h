// Reads the print library's printer data (format in platform/vex/VexCmdPrn7/README.md) safely:
// open() walks every record once, checks each length, count and place against the file and its
// sheet before anything is taken, and keeps only the records' headers (no raster rows), so a
// print of any size is opened in a few megabytes; readRows() then fetches the rows a caller
// needs. A damaged stream is refused with a message that says what is wrong and where.
// Not thread-safe; the caller owns the device and keeps it open while the reader is used.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QRect>
#include <QtCore/QString>

#include <array>

class QIODevice;

namespace kelp::vex {

// One band as its record states it: its media rectangle, how it meets the bands before it, its
// planes' inks and where its rows lie in the file (the planes one after another).
struct VexPrnBand {
    QRect rctBand;
    int iMode = 0;
    int iPlanes = 0;
    int iBitOffset = 0;
    int iRowBytes = 0;
    std::array<uchar, 8> inks{};
    qint64 zRecord = 0;  // where its record starts in the file
    qint64 zRows = 0;
};

// One sheet: its media rectangle, every ink its bands lay (in the order first met) and its
// bands in stream order.
struct VexPrnSheet {
    QRect rctSheet;
    QByteArray inks;
    qint64 zDots = 0;  // the dots its bands carry: width x height x planes, summed
    qint64 zRecord = 0;  // where its record starts in the file
    QList<VexPrnBand> bands;
};

class VexPrintReader {
public:
    // What a print may hold. A sheet is no larger than media can be: at most 5 m across (the
    // widest media any model takes is 3.25 m) and 1 km along, and however fine the resolution
    // the header states, at most 2^20 dots across and 2^27 rows along (the rows of 2.4 km at
    // 1440 dpi); a print at most 2^20 sheets and 2^20 bands (their headers stay in memory, about
    // 60 MB at most); the job record at most 1 MiB of text.
    static constexpr int MAX_SHEET_WIDTH = 1 << 20;
    static constexpr int MAX_SHEET_LENGTH = 1 << 27;
    static constexpr double MAX_MEDIA_WIDTH_MM = 5000;
    static constexpr double MAX_MEDIA_LENGTH_MM = 1000000;
    static constexpr int MAX_SHEETS = 1 << 20;
    static constexpr int MAX_BANDS = 1 << 20;
    static constexpr qint64 MAX_JOB_RECORD = 1 << 20;

    // Reads and checks the structure of the printer data on device (open for reading, random
    // access). False, with error() saying why, when it is not printer data or is damaged.
    bool open(QIODevice *device);
    // What is wrong, naming the record and the byte where it starts; empty after a good open.
    const QString &error() const { return i_sError; }

    double scanDpi() const { return i_dScanDpi; }
    double feedDpi() const { return i_dFeedDpi; }
    int format() const { return i_iFormat; }
    // The job record's values in stream order; empty for a stream without one (format 1).
    const QList<QPair<QString, QString>> &job() const { return i_oJob; }
    const QList<VexPrnSheet> &sheets() const { return i_oSheet_l; }
    int bandCount() const { return i_iBands; }

    // Reads rows [row, row + rows) of plane of band into data (rows x its row bytes). False
    // when the file cannot be read there (it changed or shrank since open()).
    bool readRows(const VexPrnBand &band, int plane, int row, int rows, char *data) const;

private:
    bool _readAt(qint64 at, qint64 size, char *data) const;
    bool _fail(qint64 at, const QString &what);
    bool _readJob(qint64 &at, qint64 size);
    bool _readSheet(qint64 &at, qint64 size);
    bool _readBand(qint64 &at, qint64 size);

    QIODevice *i_pDevice = nullptr;
    // The bytes read ahead from i_zAhead on: records and small bands lie one after another, so
    // a print of a million bands is read in large pieces rather than two calls a record.
    mutable QByteArray i_oAhead;
    mutable qint64 i_zAhead = 0;
    QString i_sError;
    double i_dScanDpi = 0;
    double i_dFeedDpi = 0;
    int i_iFormat = 0;
    bool i_bJob = false;
    int i_iBands = 0;
    QList<QPair<QString, QString>> i_oJob;
    QList<VexPrnSheet> i_oSheet_l;
};

} // namespace kelp::vex
