// Writes a PNG picture row by row into a device, deflating each row as it comes, so a picture
// of any height is written in a few hundred kilobytes (Qt's writers need the whole picture in
// memory first). Palette (colour type 3) or grey (colour type 0) pictures of 1 to 8 bits a
// pixel, rows unfiltered. Not thread-safe; the caller owns the device.
#pragma once

#include <QtCore/QByteArray>

#include <memory>

class QIODevice;

namespace kelp::vex {

class VexPngStream {
public:
    VexPngStream();
    ~VexPngStream();
    VexPngStream(const VexPngStream &) = delete;
    VexPngStream &operator=(const VexPngStream &) = delete;

    // Writes the signature and header: width x height pixels of bits each; palette holds RGB
    // triples (a palette picture) or is empty (grey). False when the device refuses the bytes.
    bool begin(QIODevice *device, int width, int height, int bits, const QByteArray &palette);
    // One row of (width x bits + 7) / 8 bytes, the first pixel in the highest bits.
    bool writeRow(const uchar *row);
    // The same row count times, deflated in large pieces: a run of blank media costs a few
    // calls, not a few a row.
    bool writeRows(const uchar *row, int count);
    // Ends the picture after its last row; false when a row is missing or a write failed.
    bool finish();

private:
    struct Deflate;
    bool _chunk(const char *type, const char *data, qint64 size);
    bool _deflate(const uchar *data, qint64 size, bool last);

    QIODevice *i_pDevice = nullptr;
    std::unique_ptr<Deflate> i_pDeflate;
    qint64 i_iRowBytes = 0;
    int i_iRowsLeft = 0;
    QByteArray i_oOut;
    bool i_bFailed = false;
};

} // namespace kelp::vex
