// The RIP engine's raster files (written by "VexOrbCtrl7", read by the print library and by the
// tests): one page of CMYK planes at the print resolution, contone (8 bits a dot) or halftoned
// (1 bit a dot). A halftoned file's header also records the dots of each plane, so a print
// that sends whole planes need not count them again; files written before it have no such
// figures and are counted. The byte layout is described in platform/vex/VexOrbCtrl7/README.md.
// Header-only and Qt Core only, so every library and test can read and write it.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QFile>
#include <QtCore/QList>
#include <QtCore/QTemporaryFile>
#include <QtCore/QString>
#include <QtCore/QtEndian>

#include <cstdint>
#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <optional>

#include <stdio.h>

namespace kelp::vex {

inline constexpr char VEX_RASTER_MAGIC[9] = "KELPRST1";
inline constexpr int VEX_RASTER_HEADER_SIZE = 64;
// A halftoned raster's header: the one above, then the dots of each plane (8 x 64 bits).
inline constexpr int VEX_RASTER_DOTS_HEADER_SIZE = 128;
inline constexpr int VEX_RASTER_MAX_PLANES = 8;
// Ink codes of the planes (the program's ink codes).
inline constexpr int VEX_INK_CYAN = 1;
inline constexpr int VEX_INK_MAGENTA = 2;
inline constexpr int VEX_INK_YELLOW = 3;
inline constexpr int VEX_INK_BLACK = 4;
inline constexpr int VEX_INK_LIGHT_CYAN = 5;
inline constexpr int VEX_INK_LIGHT_MAGENTA = 6;
inline constexpr int VEX_INK_WHITE = 0x83;
inline constexpr int VEX_INK_DISCHARGE = 0x84;
// The clear inks of a special ink set: their plates make the clear layer of a layered RIP.
inline constexpr int VEX_INK_CLEAR = 0x88;
inline constexpr int VEX_INK_CLEAR2 = 0x89;

struct VexRaster {
    int iWidth = 0;
    int iHeight = 0;
    int iBits = 8;  // 8 contone, 1 halftoned
    double dScanDpi = 0;
    double dFeedDpi = 0;
    int iPage = 1;
    QByteArray inks;  // one ink code per plane, in plane order
    QByteArray data;  // the planes one after another
    // Read from a file: where its planes start, and the dots of each plane its header records
    // (empty when it records none: a contone file, or one written before the figures).
    int iHeaderSize = VEX_RASTER_HEADER_SIZE;
    QList<qint64> dots;
    // The check of the planes its header records (vexRasterCheck); 0 in files written before
    // the check, which are taken unchecked.
    quint32 iCheck = 0;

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

template <class Count64>
qint64 vexCountDotsWith(const uchar *bytes, qint64 size, Count64 count64)
{
    qint64 count = 0;
    qint64 i = 0;
    for (; i + 8 <= size; i += 8) {
        quint64 word;
        std::memcpy(&word, bytes + i, sizeof word);
        count += count64(word);
    }
    for (; i < size; ++i)
        count += std::popcount(unsigned(bytes[i]));
    return count;
}

#if defined(__x86_64__)
// The processor's own population count, where it has one: several times faster than the
// portable form, which matters at hundreds of megabytes a print.
__attribute__((target("popcnt"))) inline qint64 vexCountDotsPopcnt(const uchar *bytes, qint64 size)
{
    return vexCountDotsWith(bytes, size, [](quint64 w) { return __builtin_popcountll(w); });
}
#endif

// Dots laid in size bytes of halftoned planes.
inline qint64 vexCountDots(const uchar *bytes, qint64 size)
{
#if defined(__x86_64__)
    static const bool c_bPopcnt = __builtin_cpu_supports("popcnt");
    if (c_bPopcnt)
        return vexCountDotsPopcnt(bytes, size);
#endif
    return vexCountDotsWith(bytes, size, [](quint64 w) { return std::popcount(w); });
}

// CRC-32C (Castagnoli) of size bytes, continuing crc (0 to start).
inline quint32 vexCrc32cPortable(quint32 crc, const uchar *bytes, qint64 size)
{
    static constexpr std::array<quint32, 256> c_aTable = [] {
        std::array<quint32, 256> table{};
        for (quint32 i = 0; i < 256; ++i) {
            quint32 c = i;
            for (int k = 0; k < 8; ++k)
                c = (c & 1u) ? (c >> 1) ^ 0x82F63B78u : c >> 1;
            table[i] = c;
        }
        return table;
    }();
    crc = ~crc;
    for (qint64 i = 0; i < size; ++i)
        crc = c_aTable[(crc ^ bytes[i]) & 0xFFu] ^ (crc >> 8);
    return ~crc;
}

#if defined(__x86_64__)
// The CRC register as it stands after `bytes` zero bytes more, for any register: the step is
// linear in the register, so four tables of a byte's values each give it in four looks.
struct VexCrc32cZeros {
    std::array<std::array<quint32, 256>, 4> table;

    __attribute__((target("sse4.2"))) explicit VexCrc32cZeros(qint64 bytes) : table{}
    {
        std::array<quint32, 32> basis{};
        for (int bit = 0; bit < 32; ++bit) {
            quint64 c = quint64(1) << bit;
            for (qint64 i = 0; i < bytes / 8; ++i)
                c = __builtin_ia32_crc32di(c, 0);
            basis[size_t(bit)] = quint32(c);
        }
        for (size_t k = 0; k < 4; ++k)
            for (size_t v = 0; v < 256; ++v)
                for (size_t bit = 0; bit < 8; ++bit)
                    if ((v >> bit) & 1u)
                        table[k][v] ^= basis[8 * k + bit];
    }
    quint32 after(quint32 c) const
    {
        return table[0][c & 0xFFu] ^ table[1][(c >> 8) & 0xFFu] ^ table[2][(c >> 16) & 0xFFu]
               ^ table[3][c >> 24];
    }
};

// The same with the processor's own CRC-32C instruction, eight bytes a step. The instruction
// takes three steps to give its result but starts one a step, so large runs go as three
// streams side by side (three neighbouring blocks, each from a register of its own), joined
// after each block by moving the register past the next block's length.
__attribute__((target("sse4.2"))) inline quint32 vexCrc32cSse42(quint32 crc, const uchar *bytes,
                                                              qint64 size)
{
    constexpr qint64 BLOCK = 8192;
    quint64 c = ~crc;
    qint64 i = 0;
    if (size >= 3 * BLOCK) {
        static const VexCrc32cZeros c_oBlock(BLOCK);
        for (; i + 3 * BLOCK <= size; i += 3 * BLOCK) {
            const uchar *at = bytes + i;
            quint64 c1 = 0;
            quint64 c2 = 0;
            for (qint64 j = 0; j < BLOCK; j += 8) {
                quint64 w0, w1, w2;
                std::memcpy(&w0, at + j, sizeof w0);
                std::memcpy(&w1, at + BLOCK + j, sizeof w1);
                std::memcpy(&w2, at + 2 * BLOCK + j, sizeof w2);
                c = __builtin_ia32_crc32di(c, w0);
                c1 = __builtin_ia32_crc32di(c1, w1);
                c2 = __builtin_ia32_crc32di(c2, w2);
            }
            c = c_oBlock.after(quint32(c)) ^ quint32(c1);
            c = c_oBlock.after(quint32(c)) ^ quint32(c2);
        }
    }
    for (; i + 8 <= size; i += 8) {
        quint64 word;
        std::memcpy(&word, bytes + i, sizeof word);
        c = __builtin_ia32_crc32di(c, word);
    }
    auto c32 = quint32(c);
    for (; i < size; ++i)
        c32 = __builtin_ia32_crc32qi(c32, bytes[i]);
    return ~c32;
}
#endif

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define KELP_VEX_CRC32C_FOLD 1
// The register after x^n, as the processor's carry-less multiply takes it: the bit-reflected
// remainder of x^n by the CRC-32C polynomial, in the upper half of 64 bits.
inline quint64 vexCrc32cFoldConstant(int n)
{
    quint32 r = 0x80000000u;
    for (int i = 0; i < n; ++i)
        r = (r & 1u) ? (r >> 1) ^ 0x82F63B78u : r >> 1;
    return quint64(r) << 32;
}

// The same by folding with the processor's 512-bit carry-less multiply, about twice as fast
// than the CRC instruction's three streams: 256 bytes a step, held as sixteen 128-bit lanes,
// each multiplied forward past the next 256 bytes and added to them (what is left is the
// message's remainder, unchanged); the 256 bytes held at the end and the tail go through the
// CRC instruction. The register starts added into the first four bytes.
__attribute__((target("avx512f,vpclmulqdq,sse4.2"))) inline quint32
vexCrc32cFold(quint32 crc, const uchar *bytes, qint64 size)
{
    using Lanes = long long __attribute__((vector_size(64)));
    constexpr qint64 STEP = 256;
    if (size < 4 * STEP)
        return vexCrc32cSse42(crc, bytes, size);
    // x^(2048+63) for the upper 64 bits of a lane (the earlier bytes), x^(2048-1) for the lower.
    static const long long c_iHigh = (long long)(vexCrc32cFoldConstant(8 * STEP + 63));
    static const long long c_iLow = (long long)(vexCrc32cFoldConstant(8 * STEP - 1));
    const Lanes k = {c_iHigh, c_iLow, c_iHigh, c_iLow, c_iHigh, c_iLow, c_iHigh, c_iLow};
    Lanes x[4];
    std::memcpy(x, bytes, sizeof x);
    x[0][0] ^= (long long)(quint32)~crc;
    const qint64 bulk = size / STEP * STEP;
    for (qint64 i = STEP; i < bulk; i += STEP) {
        for (int a = 0; a < 4; ++a) {
            Lanes next;
            std::memcpy(&next, bytes + i + 64 * a, sizeof next);
            x[a] = __builtin_ia32_vpclmulqdq_v8di(x[a], k, 0x00)
                ^ __builtin_ia32_vpclmulqdq_v8di(x[a], k, 0x11) ^ next;
        }
    }
    uchar held[STEP];
    std::memcpy(held, x, sizeof held);
    return vexCrc32cSse42(vexCrc32cSse42(0xFFFFFFFFu, held, STEP), bytes + bulk, size - bulk);
}
#endif

inline quint32 vexCrc32c(quint32 crc, const uchar *bytes, qint64 size)
{
#if defined(KELP_VEX_CRC32C_FOLD)
    static const bool c_bFold =
        __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("vpclmulqdq");
    if (c_bFold)
        return vexCrc32cFold(crc, bytes, size);
#endif
#if defined(__x86_64__)
    static const bool c_bSse42 = __builtin_cpu_supports("sse4.2");
    if (c_bSse42)
        return vexCrc32cSse42(crc, bytes, size);
#endif
    return vexCrc32cPortable(crc, bytes, size);
}

// The check a raster header records of its planes: their CRC-32C with the lowest bit set, so
// that it is never 0 (the value of files written before it). A file whose planes were damaged
// after their size was published (zeros where data was: a power cut before the data reached
// the disk) no longer matches it.
inline quint32 vexRasterCheckOf(quint32 crc)
{
    return crc | 1u;
}
inline quint32 vexRasterCheck(const QByteArray &planes)
{
    return vexRasterCheckOf(
        vexCrc32c(0, reinterpret_cast<const uchar *>(planes.constData()), planes.size()));
}

// The header of an open raster file (data left empty), the file positioned at the planes; none
// when it is short, not of this format or its size does not match the header. Dot figures that
// cannot be right (more dots than a plane holds) are left out, so the reader counts instead.
inline std::optional<VexRaster> vexReadRasterHeader(QFile &file)
{
    QByteArray head = file.read(VEX_RASTER_HEADER_SIZE);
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
    const quint32 headerSize = u32(8);
    if (headerSize != quint32(VEX_RASTER_HEADER_SIZE)
        && headerSize != quint32(VEX_RASTER_DOTS_HEADER_SIZE))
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
    raster.iCheck = u32(60);
    raster.iHeaderSize = int(headerSize);
    if (file.size() != raster.iHeaderSize + raster.planeBytes() * planes)
        return std::nullopt;
    if (headerSize == quint32(VEX_RASTER_DOTS_HEADER_SIZE)) {
        head += file.read(VEX_RASTER_DOTS_HEADER_SIZE - VEX_RASTER_HEADER_SIZE);
        if (head.size() != VEX_RASTER_DOTS_HEADER_SIZE)
            return std::nullopt;
        const qint64 most = qint64(raster.iWidth) * raster.iHeight;
        for (quint32 p = 0; p < planes && raster.iBits == 1; ++p) {
            const quint64 dots = qFromLittleEndian<quint64>(head.constData() + 64 + 8 * p);
            if (dots > quint64(most)) {
                raster.dots.clear();
                break;
            }
            raster.dots.append(qint64(dots));
        }
    }
    return raster;
}

// The raster of one file, or none when it is missing, short, not of this format or its planes
// do not match the check its header records.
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
    if (raster->iCheck != 0 && vexRasterCheck(raster->data) != raster->iCheck)
        return std::nullopt;
    return raster;
}

// The header a raster file starts with; a halftoned one's with the dots of each plane.
inline QByteArray vexRasterHeader(const VexRaster &raster)
{
    const bool figures = raster.iBits == 1;
    QByteArray head(figures ? VEX_RASTER_DOTS_HEADER_SIZE : VEX_RASTER_HEADER_SIZE, '\0');
    std::memcpy(head.data(), VEX_RASTER_MAGIC, 8);
    auto put32 = [&head](int off, quint32 value) { qToLittleEndian(value, head.data() + off); };
    auto put64 = [&head](int off, double value) {
        quint64 bits;
        std::memcpy(&bits, &value, sizeof bits);
        qToLittleEndian(bits, head.data() + off);
    };
    put32(8, quint32(head.size()));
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
    put32(60, vexRasterCheck(raster.data));
    for (int p = 0; figures && p < std::min(raster.planes(), VEX_RASTER_MAX_PLANES); ++p) {
        const qint64 bytes = std::min(raster.planeBytes(), raster.data.size() - p * raster.planeBytes());
        if (bytes > 0)
            qToLittleEndian(quint64(vexCountDots(raster.row(p, 0), bytes)), head.data() + 64 + 8 * p);
    }
    return head;
}

// Writes the raster whole or not at all (a temporary file moved into place), its header then
// its planes put into the open file by write(file, head), which answers whether all went. The
// file's size, or -1 when it could not be written.
template <class Write>
qint64 vexWriteRasterWith(const QString &path, const VexRaster &raster, Write write)
{
    const QByteArray head = vexRasterHeader(raster);
    // A temporary file beside it, renamed over it once whole (removed on any failure). It is
    // not forced to the disk first: a raster is an intermediate the RIP makes again, a reader
    // refuses one whose size does not match its header, and forcing each page's files out
    // costs more than making them.
    QTemporaryFile file(path + QStringLiteral(".XXXXXX"));
    if (!file.open())
        return -1;
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                        | QFileDevice::ReadOther);
    if (!write(file, head))
        return -1;
    if (::rename(QFile::encodeName(file.fileName()).constData(), QFile::encodeName(path).constData())
        != 0)
        return -1;
    file.setAutoRemove(false);
    return head.size() + raster.data.size();
}

// Writes the raster whole or not at all; a halftoned one with the dots of each plane in its
// header. The file's size, or -1 when it could not be written.
inline qint64 vexWriteRaster(const QString &path, const VexRaster &raster)
{
    return vexWriteRasterWith(path, raster, [&raster](QFile &file, const QByteArray &head) {
        return file.write(head) == head.size() && file.write(raster.data) == raster.data.size()
            && file.flush();
    });
}

} // namespace kelp::vex
