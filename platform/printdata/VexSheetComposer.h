// Lays the bands of one sheet of an opened print (VexPrintReader) as the printer does, a strip
// of rows at a time: each band in stream order, a covering band clearing what earlier bands
// laid under it first, a layered one adding its dots. A strip holds one bit a dot for each ink
// of the sheet and at most about the budget's bytes, so a sheet of any length is laid in
// bounded memory; only the bands that cross a strip are read for it.
// Not thread-safe; it reads through the reader, which must outlive it.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QString>

namespace kelp::vex {

class VexPrintReader;
struct VexPrnSheet;

class VexSheetComposer {
public:
    // A sheet is drawn whole when its area is at most 2^32 dots or 64 times the dots its
    // bands carry, whichever is more: blank media costs time but no file bytes, so a few bytes
    // that declare a huge sheet must not make a picture of terabytes. The same bound holds for
    // the sheets of a print together, so many such sheets cost no more than one.
    static constexpr qint64 MIN_DRAWN_AREA = qint64(1) << 32;
    static constexpr qint64 BLANK_PER_DOT = 64;
    // Null when the sheet may be drawn; otherwise why not.
    static QString whyNotDrawn(const VexPrnSheet &sheet);
    // Null when the drawn sheets of the print together are within the bound of their bands'
    // dots; otherwise why not (and none of them is drawn).
    static QString whyNotDrawn(const VexPrintReader &reader);

    VexSheetComposer(const VexPrintReader &reader, int sheet, qint64 budget = 32 << 20);

    // The sheet's planes, one per ink (VexPrnSheet::inks), and the bytes of a plane's row.
    int planes() const { return int(i_oInks.size()); }
    int rowBytes() const { return i_iRowBytes; }
    // Rows a strip holds (the last one may hold fewer).
    int stripRows() const { return i_iStripRows; }

    // Lays the next strip of rows; false after the last one or when the file could not be
    // read (error() then says so).
    bool next();
    const QString &error() const { return i_sError; }
    // The strip laid last: its first row in the sheet, its rows, and a row of a plane (1 bit a
    // dot, the first dot in bit 7 of byte 0, bits past the width clear).
    int top() const { return i_iTop; }
    int rows() const { return i_iRows; }
    // Whether no band crosses row y of the strip: its planes hold no dot, and a caller may
    // write it as blank media without looking at it.
    bool isBlank(int y) const { return i_oLaid.at(y) == 0; }
    const uchar *row(int plane, int y) const
    {
        return reinterpret_cast<const uchar *>(i_oStrip.constData())
            + (qint64(plane) * i_iStripRows + y) * i_iRowBytes;
    }

private:
    uchar *_row(int plane, int y)
    {
        return reinterpret_cast<uchar *>(i_oStrip.data())
            + (qint64(plane) * i_iStripRows + y) * i_iRowBytes;
    }

    const VexPrintReader &i_oReader;
    const VexPrnSheet &i_oSheet;
    QByteArray i_oInks;
    int i_aPlaneOfInk[256];
    int i_iRowBytes = 0;
    int i_iStripRows = 0;
    int i_iTop = 0;
    int i_iRows = 0;
    QByteArray i_oStrip;
    QByteArray i_oRead;
    // Per row of the strip: whether a band crossed it (only those rows are cleared for the next
    // strip, so blank media costs no time in the strip).
    QByteArray i_oLaid;
    // Bands by first row (stable), the next one not yet crossed, and those crossing the strip.
    QList<int> i_iByTop_l;
    qsizetype i_iNext = 0;
    QList<int> i_iActive_l;
    QString i_sError;
};

} // namespace kelp::vex
