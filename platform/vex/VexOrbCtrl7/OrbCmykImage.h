// The engine's working page: ink values C, M, Y, K (0..255, 4 bytes a dot) with the geometric
// steps of the RIP (resampling, quarter turns, mirror, crop) and the conversions from what the
// readers give (RGB pictures, CMYK TIFF strips, Ghostscript's CMYK output). Plain value type.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QRect>
#include <QtCore/QString>

#include <optional>

class QImage;

namespace kelp::vex::orb {

struct OrbCmykImage {
    int iWidth = 0;
    int iHeight = 0;
    double dScanDpi = 72;
    double dFeedDpi = 72;
    QByteArray px;  // C, M, Y, K per dot, rows top to bottom

    bool isNull() const { return iWidth <= 0 || iHeight <= 0; }
    uchar *at(int x, int y) { return reinterpret_cast<uchar *>(px.data()) + (qint64(y) * iWidth + x) * 4; }
    const uchar *at(int x, int y) const
    {
        return reinterpret_cast<const uchar *>(px.constData()) + (qint64(y) * iWidth + x) * 4;
    }

    static OrbCmykImage blank(int width, int height);
    // Plain conversion: C = 255 - R, M = 255 - G, Y = 255 - B, then the common part moved to K.
    static OrbCmykImage fromRgb(const QImage &picture);
    // Bilinear resampling to exactly width x height dots.
    OrbCmykImage scaled(int width, int height) const;
    // The dots of scaled(width, height) inside part (clipped to it), only those resampled.
    OrbCmykImage scaledPart(int width, int height, const QRect &part) const;
    // Quarter turns counter-clockwise as the picture is looked at (degrees 0, 90, 180 or 270;
    // others count as 0): at 90 the top row becomes the left column.
    OrbCmykImage rotated(int degrees) const;
    OrbCmykImage mirrored() const;
    // The part inside the rectangle, clipped to the image.
    OrbCmykImage cropped(int x, int y, int width, int height) const;
    // The dots cropped(x, y, width, height) keeps of an image of that size, in its frame.
    static QRect cropRect(const QSize &size, int x, int y, int width, int height);
};

// The source resampled to width x height at scanDpi x feedDpi, mirrored left to right when
// mirror, turned (as rotated), then cut to kept (a rectangle in the mirrored and turned frame, as
// cropped clips it): the same image as those steps on the whole page give, but only the kept
// dots are resampled, mirrored and turned. The layout preview draws a job the same way: mirror
// first, then the turn.
OrbCmykImage orbFittedPart(const OrbCmykImage &source, int width, int height, double scanDpi,
                           double feedDpi, int degrees, bool mirror, const QRect &kept);

// The first picture of an uncompressed 8-bit CMYK TIFF (chunky or planar), read as it is
// stored; none when the file is no such TIFF (other TIFFs go through the image readers).
std::optional<OrbCmykImage> orbReadCmykTiff(const QString &path);
// True when the TIFF's first picture is separated (CMYK), whatever its compression.
bool orbIsCmykTiff(const QString &path);

} // namespace kelp::vex::orb
