/*
 * Builds a PNG as a stream: begin writes the signature and leading chunks, writeRow and writeRows
 * feed one zlib stream, and finish ends that stream and adds the closing chunk. Row bytes pass
 * through _deflate, which sends each full output buffer through _chunk as an IDAT chunk. begin
 * must come first and finish last, after exactly the announced number of rows. A failure is
 * remembered until the next begin, so finish reports it too.
 */
#include "VexPngStream.h"

#include <QtCore/QIODevice>
#include <QtCore/QtEndian>

#include <algorithm>
#include <cstring>

#include <zlib.h>

namespace kelp::vex {

namespace {
namespace pngstream {

// Deflated bytes are sent as one IDAT chunk each time this many have gathered.
constexpr int CHUNK_BYTES = 256 << 10;
// Halftoned dots deflate little better at higher levels, and far slower.
constexpr int LEVEL = 1;

} // namespace pngstream
} // namespace

struct VexPngStream::Deflate {
    z_stream stream{};
    bool bOpen = false;
    ~Deflate()
    {
        // bOpen is set only after deflateInit succeeds, so a stream zlib did not set up is not
        // ended.
        if (bOpen)
            deflateEnd(&stream);
    }
};

VexPngStream::VexPngStream() = default;
VexPngStream::~VexPngStream() = default;

// The checksum covers the type and the data but not the length, so it starts on the type and
// carries on over the data; IEND, which has no data, skips the second step.
bool VexPngStream::_chunk(const char *type, const char *data, qint64 size)
{
    char head[8];
    qToBigEndian(quint32(size), head);
    std::memcpy(head + 4, type, 4);
    uLong crc = crc32(0, reinterpret_cast<const Bytef *>(type), 4);
    if (size > 0)
        crc = crc32(crc, reinterpret_cast<const Bytef *>(data), uInt(size));
    char tail[4];
    qToBigEndian(quint32(crc), tail);
    if (i_pDevice->write(head, 8) != 8 || (size > 0 && i_pDevice->write(data, size) != size)
        || i_pDevice->write(tail, 4) != 4)
        i_bFailed = true;
    return !i_bFailed;
}

bool VexPngStream::begin(QIODevice *device, int width, int height, int bits,
                         const QByteArray &palette)
{
    i_pDevice = device;
    i_iRowBytes = (qint64(width) * bits + 7) / 8;
    i_iRowsLeft = height;
    i_bFailed = false;
    i_pDeflate = std::make_unique<Deflate>();
    if (width <= 0 || height <= 0
        || deflateInit(&i_pDeflate->stream, pngstream::LEVEL) != Z_OK) {
        i_bFailed = true;
        return false;
    }
    i_pDeflate->bOpen = true;
    i_oOut = QByteArray(pngstream::CHUNK_BYTES, Qt::Uninitialized);
    static const char signature[] = "\x89PNG\r\n\x1a\n";
    if (device->write(signature, 8) != 8)
        return i_bFailed = true, false;
    char header[13];
    qToBigEndian(quint32(width), header);
    qToBigEndian(quint32(height), header + 4);
    header[8] = char(bits);
    header[9] = char(palette.isEmpty() ? 0 : 3);
    header[10] = header[11] = header[12] = 0;  // deflate, no filter method, not interlaced
    if (!_chunk("IHDR", header, 13))
        return false;
    return palette.isEmpty() || _chunk("PLTE", palette.constData(), palette.size());
}

bool VexPngStream::_deflate(const uchar *data, qint64 size, bool last)
{
    z_stream &z = i_pDeflate->stream;
    z.next_in = const_cast<Bytef *>(data);
    z.avail_in = uInt(size);
    for (;;) {
        // The value-initialised stream has no output buffer, so the first pass only supplies one;
        // later, a buffer with no room left is sent whole and used again.
        if (z.avail_out == 0 || z.next_out == nullptr) {
            if (z.next_out != nullptr && !_chunk("IDAT", i_oOut.constData(), i_oOut.size()))
                return false;
            z.next_out = reinterpret_cast<Bytef *>(i_oOut.data());
            z.avail_out = uInt(i_oOut.size());
        }
        const int rc = deflate(&z, last ? Z_FINISH : Z_NO_FLUSH);
        if (rc == Z_STREAM_ERROR)
            return i_bFailed = true, false;
        // Without last, a full buffer forces another pass even when the input is used up, since
        // zlib may still hold output; with last, only the end of the stream stops the loop.
        if (last ? rc == Z_STREAM_END : (z.avail_in == 0 && z.avail_out != 0))
            break;
    }
    if (last) {
        const qint64 pending = i_oOut.size() - z.avail_out;
        return pending == 0 || _chunk("IDAT", i_oOut.constData(), pending);
    }
    return true;
}

bool VexPngStream::writeRow(const uchar *row)
{
    if (i_bFailed || i_iRowsLeft <= 0)
        return i_bFailed = true, false;
    static const uchar filterNone = 0;
    if (!_deflate(&filterNone, 1, false) || !_deflate(row, i_iRowBytes, false))
        return false;
    --i_iRowsLeft;
    return true;
}

bool VexPngStream::writeRows(const uchar *row, int count)
{
    if (i_bFailed || count < 0 || count > i_iRowsLeft)
        return i_bFailed = true, false;
    if (count == 0)
        return true;
    const qint64 line = i_iRowBytes + 1;
    // With rows of 500 bytes a line is 501, so a piece holds 262144 / 501 = 523 rows; a row longer
    // than that buffer still gets a piece of one.
    const int perPiece = int(std::clamp<qint64>(pngstream::CHUNK_BYTES / line, 1, count));
    // The zero fill leaves filter byte 0 in front of each copied row.
    QByteArray piece(line * perPiece, '\0');
    for (int i = 0; i < perPiece; ++i)
        std::memcpy(piece.data() + i * line + 1, row, size_t(i_iRowBytes));
    while (count > 0) {
        const int rows = std::min(count, perPiece);
        if (!_deflate(reinterpret_cast<const uchar *>(piece.constData()), rows * line, false))
            return false;
        count -= rows;
        i_iRowsLeft -= rows;
    }
    return true;
}

bool VexPngStream::finish()
{
    // Too few rows are refused here, before the deflate stream is ended.
    if (i_bFailed || i_iRowsLeft != 0 || !_deflate(nullptr, 0, true))
        return false;
    return _chunk("IEND", nullptr, 0);
}

} // namespace kelp::vex
