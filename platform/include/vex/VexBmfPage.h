// The RIP engine's preview pages: what pre-RIP ("VexOrbCtrl7") leaves in the job's work folder
// and preview inspection ("VexBmfAccs7") reads. One file per page, "<base>_NNN.bmf" (NNN the
// page from 1, at least three digits): the 8 bytes "KELPBMF1", width and height as 32-bit
// little-endian integers, then width x height pixel records of 6 bytes, top row first, each row
// left to right (record layout in platform/vex/VexOrbCtrl7/README.md). The inspection removes a
// page once it has handed it over. Header-only, Qt Core.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QFile>
#include <QtCore/QString>
#include <QtCore/QtEndian>

#include <cstring>

namespace kelp::vex {

inline constexpr char VEX_BMF_MAGIC[9] = "KELPBMF1";
inline constexpr int VEX_BMF_HEADER_SIZE = 16;
inline constexpr int VEX_BMF_RECORD = 6;

// Record byte 0 bits.
inline constexpr int VEX_BMF_RASTER = 0x80;
inline constexpr int VEX_BMF_CMYK = 0x40;
inline constexpr int VEX_BMF_RGB = 0x20;
inline constexpr int VEX_BMF_GRAY = 0x10;

inline QString vexBmfPageName(const QString &base, int page)
{
    return base + QStringLiteral("_%1.bmf").arg(page, 3, 10, QLatin1Char('0'));
}

inline QByteArray vexBmfHeader(int width, int height)
{
    QByteArray head(VEX_BMF_HEADER_SIZE, '\0');
    std::memcpy(head.data(), VEX_BMF_MAGIC, 8);
    qToLittleEndian(quint32(width), head.data() + 8);
    qToLittleEndian(quint32(height), head.data() + 12);
    return head;
}

// Opens a preview page for reading and reads its size; false when the file is missing, not of
// this format or shorter than its records.
inline bool vexOpenBmfPage(QFile &file, int &width, int &height)
{
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = file.read(VEX_BMF_HEADER_SIZE);
    if (head.size() != VEX_BMF_HEADER_SIZE || !head.startsWith(VEX_BMF_MAGIC))
        return false;
    const quint32 w = qFromLittleEndian<quint32>(head.constData() + 8);
    const quint32 h = qFromLittleEndian<quint32>(head.constData() + 12);
    if (w == 0 || h == 0 || w > 1u << 16 || h > 1u << 16)
        return false;
    width = int(w);
    height = int(h);
    return file.size() == VEX_BMF_HEADER_SIZE + qint64(w) * h * VEX_BMF_RECORD;
}

} // namespace kelp::vex
