// Receives a scanned image from the scanner library: its resolutions and size first, then its
// rows as blue, green, red bytes. Filled on the thread that calls the library and handed over
// as a value (the image is implicitly shared); one owner at a time.
#pragma once

#include "vex/VexScnCtrl7.h"

#include <QtGui/QImage>

namespace kelp::foundation {

class ScannerImage : public kelp::vex::IfVexScannerImage {
public:
    static constexpr int RGB_PIXEL_BYTES = 3;
    static constexpr int OFFSET_B = 0;
    static constexpr int OFFSET_G = 1;
    static constexpr int OFFSET_R = 2;

    ScannerImage() = default;

    // Keeps both resolutions and starts a new white image of that size (none for an empty
    // size).
    void notifyImegeSize(int scanDpi, int feedDpi, int width, int height) override;
    // Sets count pixels of row y from column x; pixel x + i reads bytes 3 * (x + i) onwards.
    // Pixels outside the image or beyond the bytes given are left alone.
    void notifyImegeData(int x, int y, int count, const QByteArray &bytes) override;
    // Drops the image; both resolutions become 0.
    void initScannerImage();

    // A null image when there is none.
    QImage getScannerImage() const { return i_imgScanner; }
    int getScanDpi() const { return i_dpiScan; }
    int getFeedDpi() const { return i_dpiFeed; }

private:
    QImage i_imgScanner;
    int i_dpiScan = 0;
    int i_dpiFeed = 0;
};

} // namespace kelp::foundation
