// The RIP engine's raster files (written by "VexOrbCtrl7", read by the print library and by the
// tests): one page of CMYK planes at the print resolution, contone (8 bits a dot) or halftoned
// (1 bit a dot). The byte layout is described in platform/vex/VexOrbCtrl7/README.md.
// Header-only and Qt Core only, so every library and test can read and write it.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QFile>
#include <QtCore/QSaveFile>
#include <QtCore/QString>
#include <QtCore/QtEndian>

#include <cstdint>
#include <cstring>
#include <optional>

namespace kelp::vex {

inline constexpr char VEX_RASTER_MAGIC[9] = "KELPRST1";
inline constexpr int VEX_RASTER_HEADER_SIZE = 64;
inline constexpr int VEX_RASTER_MAX_PLANES = 8;
// Ink codes of the planes (the program's ink codes).
inline constexpr int VEX_INK_CYAN = 1;
inline constexpr int VEX_INK_MAGENTA = 2;
inline constexpr int VEX_INK_YELLOW = 3;
inline constexpr int VEX_INK_BLACK = 4;
inline constexpr int VEX_INK_WHITE = 0x83;

struct VexRaster {
    int iWidth = 0;
    int iHeight = 0;
    int iBits = 8;  // 8 contone, 1 halftoned
    double dScanDpi = 0;
    double dFeedDpi = 0;
    int iPage = 1;
    QByteArray inks;  // one ink code per plane, in plane order
    QByteArray data;  // the planes one after another

    int planes() const { return int(inks.size()); }
    int rowBytes() const { return iBits == 1 ? (iWidth + 7) / 8 : iWidth; }
    qint64 planeBytes() const { return qint64(rowBytes()) * iHeight; }

    // Allocates zeroed planes (no ink anywhere).
    void allocate() { data = QByteArray(planeBytes() * planes(), '\0'); }
    uchar *row(int plane, int y)
    {
        return reinterpret_cast<uchar *>(data.data()) + plane * planeBytes() + qint64(y) * rowBytes();
    }
    const uchar *row(int plane, int y) const
    {
        return reinterpret_cast<const uchar *>(data.constData()) + plane * planeBytes()
            + qint64(y) * rowBytes();
    }
    // Ink amount 0..255 of one dot; a halftoned dot is 0 or 255.
    int value(int plane, int x, int y) const
    {
        const uchar *r = row(plane, y);
        if (iBits == 1)
            return (r[x / 8] & (0x80 >> (x % 8))) ? 255 : 0;
        return r[x];
    }
    int planeOf(int ink) const { return int(inks.indexOf(char(ink))); }
};

// The header of an open raster file (data left empty), the file positioned at the planes; none
// when it is short, not of this format or its size does not match the header.
inline std::optional<VexRaster> vexReadRasterHeader(QFile &file)
{
    const QByteArray head = file.read(VEX_RASTER_HEADER_SIZE);
    if (head.size() != VEX_RASTER_HEADER_SIZE || !head.startsWith(VEX_RASTER_MAGIC))
        return std::nullopt;
    auto u32 = [&head](int off) { return qFromLittleEndian<quint32>(head.constData() + off); };
    auto f64 = [&head](int off) {
        const quint64 bits = qFromLittleEndian<quint64>(head.constData() + off);
        double value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    };
    VexRaster raster;
    if (u32(8) != quint32(VEX_RASTER_HEADER_SIZE))
        return std::nullopt;
    const quint32 width = u32(12), height = u32(16), planes = u32(20), bits = u32(24);
    if (width == 0 || height == 0 || width > 1u << 20 || height > 1u << 20 || planes == 0
        || planes > quint32(VEX_RASTER_MAX_PLANES) || (bits != 1 && bits != 8))
        return std::nullopt;
    raster.iWidth = int(width);
    raster.iHeight = int(height);
    raster.iBits = int(bits);
    if (u32(28) != quint32(raster.rowBytes()))
        return std::nullopt;
    raster.dScanDpi = f64(32);
    raster.dFeedDpi = f64(40);
    raster.inks = head.mid(48, int(planes));
    raster.iPage = int(u32(56));
    if (file.size() != VEX_RASTER_HEADER_SIZE + raster.planeBytes() * planes)
        return std::nullopt;
    return raster;
}

// The raster of one file, or none when it is missing, short or not of this format.
inline std::optional<VexRaster> vexReadRaster(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    std::optional<VexRaster> raster = vexReadRasterHeader(file);
    if (!raster)
        return std::nullopt;
    const qint64 size = raster->planeBytes() * raster->planes();
    raster->data = file.read(size);
    if (raster->data.size() != size)
        return std::nullopt;
    return raster;
}

// Writes the raster whole or not at all (a temporary file moved into place). The file's size,
// or -1 when it could not be written.
inline qint64 vexWriteRaster(const QString &path, const VexRaster &raster)
{
    QByteArray head(VEX_RASTER_HEADER_SIZE, '\0');
    std::memcpy(head.data(), VEX_RASTER_MAGIC, 8);
    auto put32 = [&head](int off, quint32 value) { qToLittleEndian(value, head.data() + off); };
    auto put64 = [&head](int off, double value) {
        quint64 bits;
        std::memcpy(&bits, &value, sizeof bits);
        qToLittleEndian(bits, head.data() + off);
    };
    put32(8, VEX_RASTER_HEADER_SIZE);
    put32(12, quint32(raster.iWidth));
    put32(16, quint32(raster.iHeight));
    put32(20, quint32(raster.planes()));
    put32(24, quint32(raster.iBits));
    put32(28, quint32(raster.rowBytes()));
    put64(32, raster.dScanDpi);
    put64(40, raster.dFeedDpi);
    std::memcpy(head.data() + 48, raster.inks.constData(),
                std::min<qsizetype>(raster.inks.size(), VEX_RASTER_MAX_PLANES));
    put32(56, quint32(raster.iPage));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return -1;
    if (file.write(head) != head.size() || file.write(raster.data) != raster.data.size())
        return -1;
    if (!file.commit())
        return -1;
    return head.size() + raster.data.size();
}

} // namespace kelp::vex
