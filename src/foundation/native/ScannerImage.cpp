/*
 * Builds an image from the library's callbacks: the size call allocates it and the data calls then
 * fill parts of rows. Data arriving before a valid size is ignored.
 */
#include "foundation/native/ScannerImage.h"

#include <algorithm>

namespace kelp::foundation {

void ScannerImage::notifyImegeSize(int scanDpi, int feedDpi, int width, int height)
{
    i_dpiScan = scanDpi;
    i_dpiFeed = feedDpi;
    i_imgScanner = QImage();
    if (width <= 0 || height <= 0)
        return;
    i_imgScanner = QImage(width, height, QImage::Format_RGB32);
    i_imgScanner.fill(Qt::white);
}

void ScannerImage::notifyImegeData(int x, int y, int count, const QByteArray &bytes)
{
    if (i_imgScanner.isNull() || x < 0 || y < 0 || y >= i_imgScanner.height() || count <= 0)
        return;
    // Bytes count from the start of the row, not from x. With x = 2, count = 5 and 15 bytes, 3
    // pixels remain, so last is at most 5 and columns 2 to 4 are set.
    const qsizetype available = bytes.size() / RGB_PIXEL_BYTES - x;
    const int last = int(std::min<qsizetype>({qsizetype(x) + count, i_imgScanner.width(),
                                              available > 0 ? qsizetype(x) + available : 0}));
    // Detaches the image first if it is shared, so copies already handed out do not change.
    auto *line = reinterpret_cast<QRgb *>(i_imgScanner.scanLine(y));
    const auto *data = reinterpret_cast<const unsigned char *>(bytes.constData());
    for (int column = x; column < last; ++column) {
        const unsigned char *pixel = data + qsizetype(RGB_PIXEL_BYTES) * column;
        line[column] = qRgb(pixel[OFFSET_R], pixel[OFFSET_G], pixel[OFFSET_B]);
    }
}

void ScannerImage::initScannerImage()
{
    i_imgScanner = QImage();
    i_dpiScan = 0;
    i_dpiFeed = 0;
}

} // namespace kelp::foundation
