// Printer data of the print library stand-in (format in platform/vex/VexCmdPrn7/README.md)
// written field by field, little-endian, so a test can make good prints and damaged ones alike:
// every field is written as given, checked or not. Header-only.
#pragma once

#include "vex/VexCmdPrn7.h"

#include <QtCore/QByteArray>
#include <QtCore/QRect>
#include <QtCore/QtEndian>

#include <cstring>
#include <initializer_list>

namespace kelp::test {

struct CraftedPrint {
    // The header: magic, header size 32, format, resolutions.
    explicit CraftedPrint(quint32 format = 2, double scanDpi = 360, double feedDpi = 360)
    {
        bytes.append(vex::VEX_PRN_MAGIC, 8);
        u32(vex::VEX_PRN_HEADER_SIZE);
        u32(format);
        f64(scanDpi);
        f64(feedDpi);
    }
    CraftedPrint &u32(quint32 v)
    {
        char b[4];
        qToLittleEndian(v, b);
        bytes.append(b, 4);
        return *this;
    }
    CraftedPrint &f64(double v)
    {
        quint64 bits;
        std::memcpy(&bits, &v, sizeof bits);
        char b[8];
        qToLittleEndian(bits, b);
        bytes.append(b, 8);
        return *this;
    }
    CraftedPrint &job(const QByteArray &text)
    {
        u32(vex::VEX_PRN_TAG_JOB).u32(quint32(text.size()));
        bytes.append(text);
        return *this;
    }
    CraftedPrint &sheet(qint32 x, qint32 y, quint32 width, quint32 height, quint32 bands)
    {
        u32(vex::VEX_PRN_TAG_SHEET).u32(quint32(x)).u32(quint32(y)).u32(width).u32(height);
        return u32(bands);
    }
    // A band record with its fields as given, then rows (all planes' rows, as they are sent).
    CraftedPrint &bandRecord(qint32 x, qint32 y, quint32 width, quint32 height, quint32 planes,
                             quint32 mode, quint32 bitOffset, quint32 rowBytes,
                             const QByteArray &inks, quint32 filler, const QByteArray &rows)
    {
        u32(vex::VEX_PRN_TAG_BAND).u32(quint32(x)).u32(quint32(y)).u32(width).u32(height);
        u32(planes).u32(mode).u32(bitOffset).u32(rowBytes);
        bytes.append(inks.leftJustified(8, '\0', true));
        u32(filler);
        bytes.append(QByteArray(filler, '\x5a'));
        bytes.append(rows);
        return *this;
    }
    // A sound band at rect with one plane per ink, rows as given (bit offset 0).
    CraftedPrint &band(const QRect &rect, const QByteArray &inks, const QByteArray &rows,
                       quint32 mode = vex::VEX_PRN_COVER)
    {
        return bandRecord(rect.x(), rect.y(), quint32(rect.width()), quint32(rect.height()),
                          quint32(inks.size()), mode, 0, quint32((rect.width() + 7) / 8), inks,
                          0, rows);
    }
    CraftedPrint &end(quint32 sheets, quint32 bands)
    {
        return u32(vex::VEX_PRN_TAG_END).u32(sheets).u32(bands).u32(0);
    }

    QByteArray bytes;
};

} // namespace kelp::test
