#include "OrbCmykImage.h"

#include "OrbBands.h"
#include "OrbPageBuffers.h"

#include <QtCore/QFile>
#include <QtGui/QImage>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <vector>

namespace kelp::vex::orb {

namespace {
namespace cmykimage {

// TIFF tags the reader needs.
constexpr int TAG_WIDTH = 256;
constexpr int TAG_HEIGHT = 257;
constexpr int TAG_BITS = 258;
constexpr int TAG_COMPRESSION = 259;
constexpr int TAG_PHOTOMETRIC = 262;
constexpr int TAG_STRIP_OFFSETS = 273;
constexpr int TAG_SAMPLES = 277;
constexpr int TAG_ROWS_PER_STRIP = 278;
constexpr int TAG_STRIP_BYTES = 279;
constexpr int TAG_X_RESOLUTION = 282;
constexpr int TAG_Y_RESOLUTION = 283;
constexpr int TAG_PLANAR = 284;
constexpr int TAG_RESOLUTION_UNIT = 296;
constexpr int PHOTOMETRIC_SEPARATED = 5;

struct TiffReader {
    QByteArray data;
    bool bLittle = true;

    bool has(qint64 off, qint64 size) const { return off >= 0 && off + size <= data.size(); }
    quint32 u16(qint64 off) const
    {
        const auto *p = reinterpret_cast<const uchar *>(data.constData()) + off;
        return bLittle ? quint32(p[0] | p[1] << 8) : quint32(p[0] << 8 | p[1]);
    }
    quint32 u32(qint64 off) const
    {
        const auto *p = reinterpret_cast<const uchar *>(data.constData()) + off;
        return bLittle ? quint32(p[0] | p[1] << 8 | p[2] << 16 | quint32(p[3]) << 24)
                       : quint32(quint32(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3]);
    }
};

using TagValues = std::map<int, std::vector<double>>;

// The tags of the first directory; false when the file is no TIFF or its directory is broken.
bool readDirectory(TiffReader &tiff, TagValues &tags)
{
    if (!tiff.has(0, 8))
        return false;
    if (tiff.data.startsWith("II*\0"))
        tiff.bLittle = true;
    else if (tiff.data.startsWith(QByteArray("MM\0*", 4)))
        tiff.bLittle = false;
    else
        return false;
    const qint64 dir = tiff.u32(4);
    if (!tiff.has(dir, 2))
        return false;
    const int count = int(tiff.u16(dir));
    if (!tiff.has(dir + 2, qint64(count) * 12))
        return false;
    for (int i = 0; i < count; ++i) {
        const qint64 entry = dir + 2 + qint64(i) * 12;
        const int tag = int(tiff.u16(entry));
        const int type = int(tiff.u16(entry + 2));
        const qint64 n = tiff.u32(entry + 4);
        const int size = type == 3 ? 2 : type == 4 ? 4 : type == 5 ? 8 : type == 1 ? 1 : 0;
        if (size == 0 || n <= 0 || n > 1 << 20)
            continue;
        qint64 off = entry + 8;
        if (n * size > 4)
            off = tiff.u32(entry + 8);
        if (!tiff.has(off, n * size))
            return false;
        std::vector<double> values;
        values.reserve(size_t(n));
        for (qint64 k = 0; k < n; ++k) {
            const qint64 at = off + k * size;
            if (type == 1)
                values.push_back(uchar(tiff.data[at]));
            else if (type == 3)
                values.push_back(tiff.u16(at));
            else if (type == 4)
                values.push_back(tiff.u32(at));
            else {
                const double den = tiff.u32(at + 4);
                values.push_back(den == 0 ? 0 : tiff.u32(at) / den);
            }
        }
        tags[tag] = std::move(values);
    }
    return true;
}

double first(const TagValues &tags, int tag, double fallback)
{
    auto it = tags.find(tag);
    return it == tags.end() || it->second.empty() ? fallback : it->second.front();
}

double resolutionDpi(const TagValues &tags, int tag)
{
    const double value = first(tags, tag, 0);
    if (value <= 0)
        return 72;
    return first(tags, TAG_RESOLUTION_UNIT, 2) == 3 ? value * 2.54 : value;
}

// The resolution of a picture the image readers hand over in whole dots per metre. TIFF and
// JPEG keep theirs per inch, and the readers round or cut it to the metre: 150 dpi comes back
// as 5,906 (150.012 dpi) or 5,905 (149.987 dpi). A count within a dot per metre of a whole
// number of dots per inch is that whole number; any other is taken as it is.
double dotsPerMetreDpi(int dotsPerMetre)
{
    constexpr double METRES_PER_INCH = 0.0254;
    if (dotsPerMetre <= 0)
        return 72;
    const double dpi = dotsPerMetre * METRES_PER_INCH;
    const double whole = std::round(dpi);
    return whole > 0 && std::abs(whole / METRES_PER_INCH - dotsPerMetre) < 1.0 ? whole : dpi;
}

} // namespace cmykimage
} // namespace

OrbCmykImage OrbCmykImage::blank(int width, int height)
{
    OrbCmykImage image;
    image.iWidth = std::max(0, width);
    image.iHeight = std::max(0, height);
    image.px = QByteArray(qint64(image.iWidth) * image.iHeight * 4, '\0');
    return image;
}

OrbCmykImage OrbCmykImage::fromRgb(const QImage &picture)
{
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    OrbCmykImage image = blank(rgb.width(), rgb.height());
    for (int y = 0; y < image.iHeight; ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        for (int x = 0; x < image.iWidth; ++x) {
            const int c = 255 - qRed(line[x]), m = 255 - qGreen(line[x]), ye = 255 - qBlue(line[x]);
            const int k = std::min({c, m, ye});
            uchar *dot = image.at(x, y);
            dot[0] = uchar(c - k);
            dot[1] = uchar(m - k);
            dot[2] = uchar(ye - k);
            dot[3] = uchar(k);
        }
    }
    image.dScanDpi = cmykimage::dotsPerMetreDpi(picture.dotsPerMeterX());
    image.dFeedDpi = cmykimage::dotsPerMetreDpi(picture.dotsPerMeterY());
    return image;
}

OrbCmykImage OrbCmykImage::scaled(int width, int height) const
{
    return scaledPart(width, height, QRect(0, 0, width, height));
}

namespace {
namespace cmykimage {

// An image of width x height dots whose every dot the caller writes.
OrbCmykImage unfilled(int width, int height)
{
    OrbCmykImage image;
    image.iWidth = std::max(0, width);
    image.iHeight = std::max(0, height);
    image.px = OrbPageBuffers::take(qint64(image.iWidth) * image.iHeight * 4);
    return image;
}

// An ink value 0..255 rounded to the nearest, halves up (as std::lround does for these).
inline uchar roundedInk(double value)
{
    const int whole = int(value);
    return uchar(value - whole >= 0.5 ? whole + 1 : whole);
}

// The w x h dots at origin (a row every stride dots), mirrored left to right when mirror, then
// turned by quarter turns counter-clockwise (at one the top row becomes the left column): one
// copy of each dot, band by band.
OrbCmykImage turnedPart(const uchar *origin, qint64 stride, int w, int h, bool mirror, int turns)
{
    const bool swap = turns % 2 == 1;
    OrbCmykImage out = unfilled(swap ? h : w, swap ? w : h);
    if (out.isNull())
        return out;
    // The source column and row of output dot (nx, ny) before the mirror:
    // x = x0 + xn * nx + xy * ny, y = y0 + yn * nx + yy * ny.
    qint64 x0 = 0, xn = 1, xy = 0, y0 = 0, yn = 0, yy = 1;
    switch (turns) {
    case 1: x0 = w - 1, xn = 0, xy = -1, y0 = 0, yn = 1, yy = 0; break;
    case 2: x0 = w - 1, xn = -1, xy = 0, y0 = h - 1, yn = 0, yy = -1; break;
    case 3: x0 = 0, xn = 0, xy = 1, y0 = h - 1, yn = -1, yy = 0; break;
    default: break;
    }
    if (mirror) {
        x0 = w - 1 - x0;
        xn = -xn;
        xy = -xy;
    }
    const qint64 start = x0 + y0 * stride, stepX = xn + yn * stride, stepY = xy + yy * stride;
    const int width = out.iWidth;
    auto *dots = reinterpret_cast<uchar *>(out.px.data());
    orbForBands(out.iHeight, width, [&](int from, int to) {
        if (stepX == 1) {
            for (int ny = from; ny < to; ++ny)
                std::memcpy(dots + qint64(ny) * width * 4, origin + (start + ny * stepY) * 4,
                            size_t(width) * 4);
            return;
        }
        // Columns of the source become rows: done in blocks of columns, so the source rows a
        // block reads stay in the cache for the band's next rows.
        constexpr int BLOCK = 64;
        for (int bx = 0; bx < width; bx += BLOCK) {
            const int ex = std::min(width, bx + BLOCK);
            for (int ny = from; ny < to; ++ny) {
                const uchar *in = origin + (start + ny * stepY + bx * stepX) * 4;
                uchar *put = dots + (qint64(ny) * width + bx) * 4;
                for (int nx = bx; nx < ex; ++nx, in += stepX * 4, put += 4)
                    std::memcpy(put, in, 4);
            }
        }
    });
    return out;
}

} // namespace cmykimage
} // namespace

OrbCmykImage OrbCmykImage::scaledPart(int width, int height, const QRect &part) const
{
    using namespace cmykimage;
    const QRect kept = part & QRect(0, 0, std::max(0, width), std::max(0, height));
    OrbCmykImage out = unfilled(kept.width(), kept.height());
    out.dScanDpi = dScanDpi * (iWidth > 0 ? double(width) / iWidth : 1);
    out.dFeedDpi = dFeedDpi * (iHeight > 0 ? double(height) / iHeight : 1);
    if (isNull() || out.isNull()) {
        out.px.fill('\0');
        return out;
    }
    if (width == iWidth && height == iHeight) {
        // The same size: every dot is its own source dot, so the part is copied as it is.
        OrbCmykImage copy = turnedPart(at(kept.left(), kept.top()), iWidth, kept.width(),
                                       kept.height(), false, 0);
        copy.dScanDpi = out.dScanDpi;
        copy.dFeedDpi = out.dFeedDpi;
        return copy;
    }
    const double sx = double(iWidth) / width, sy = double(iHeight) / height;
    // Each output column's two source columns and weight, worked out once for every row.
    struct Column {
        int x0, x1;
        double wx;
    };
    std::vector<Column> columns(size_t(kept.width()));
    for (int x = kept.left(); x <= kept.right(); ++x) {
        const double fx = std::clamp((x + 0.5) * sx - 0.5, 0.0, double(iWidth - 1));
        const int x0 = int(fx);
        columns[size_t(x - kept.left())] = {x0 * 4, std::min(x0 + 1, iWidth - 1) * 4, fx - x0};
    }
    orbForBands(kept.height(), kept.width(), [&](int from, int to) {
        for (int row = from; row < to; ++row) {
            const int y = kept.top() + row;
            const double fy = std::clamp((y + 0.5) * sy - 0.5, 0.0, double(iHeight - 1));
            const int y0 = int(fy), y1 = std::min(y0 + 1, iHeight - 1);
            const double wy = fy - y0;
            const uchar *upper = at(0, y0), *lower = at(0, y1);
            uchar *dot = out.at(0, row);
            for (const Column &column : columns) {
                const uchar *a = upper + column.x0, *b = upper + column.x1;
                const uchar *c = lower + column.x0, *d = lower + column.x1;
                for (int ch = 0; ch < 4; ++ch) {
                    const double top = a[ch] + (b[ch] - a[ch]) * column.wx;
                    const double bottom = c[ch] + (d[ch] - c[ch]) * column.wx;
                    dot[ch] = roundedInk(top + (bottom - top) * wy);
                }
                dot += 4;
            }
        }
    });
    return out;
}

OrbCmykImage OrbCmykImage::rotated(int degrees) const
{
    const int turns = ((degrees % 360 + 360) % 360) / 90;
    if (degrees % 90 != 0 || turns == 0)
        return *this;
    const bool swap = turns % 2 == 1;
    OrbCmykImage out = cmykimage::turnedPart(reinterpret_cast<const uchar *>(px.constData()),
                                             iWidth, iWidth, iHeight, false, turns);
    out.dScanDpi = swap ? dFeedDpi : dScanDpi;
    out.dFeedDpi = swap ? dScanDpi : dFeedDpi;
    return out;
}

OrbCmykImage OrbCmykImage::mirrored() const
{
    OrbCmykImage out = cmykimage::turnedPart(reinterpret_cast<const uchar *>(px.constData()),
                                             iWidth, iWidth, iHeight, true, 0);
    out.dScanDpi = dScanDpi;
    out.dFeedDpi = dFeedDpi;
    return out;
}

QRect OrbCmykImage::cropRect(const QSize &size, int x, int y, int width, int height)
{
    const int left = std::clamp(x, 0, size.width()), top = std::clamp(y, 0, size.height());
    const int right = std::clamp(x + width, left, size.width());
    const int bottom = std::clamp(y + height, top, size.height());
    return QRect(left, top, right - left, bottom - top);
}

OrbCmykImage OrbCmykImage::cropped(int x, int y, int width, int height) const
{
    const QRect kept = cropRect(QSize(iWidth, iHeight), x, y, width, height);
    OrbCmykImage out = cmykimage::unfilled(kept.width(), kept.height());
    out.dScanDpi = dScanDpi;
    out.dFeedDpi = dFeedDpi;
    for (int row = 0; row < out.iHeight; ++row)
        std::copy_n(at(kept.left(), kept.top() + row), qint64(out.iWidth) * 4, out.at(0, row));
    return out;
}

OrbCmykImage orbFittedPart(const OrbCmykImage &source, int width, int height, double scanDpi,
                           double feedDpi, int degrees, bool mirror, const QRect &kept)
{
    // The quarter turns as rotated counts them; the turned frame is width x height or its swap.
    const int turns = degrees % 90 != 0 ? 0 : ((degrees % 360 + 360) % 360) / 90;
    const bool swap = turns % 2 == 1;
    // Back through the turn, then through the mirror, to the resampled page's frame.
    const int a = kept.x(), b = kept.y();
    const int w = kept.width(), h = kept.height();
    QRect part;
    switch (turns) {
    case 1: part = QRect(width - b - h, a, h, w); break;
    case 2: part = QRect(width - a - w, height - b - h, w, h); break;
    case 3: part = QRect(b, height - a - w, h, w); break;
    default: part = QRect(a, b, w, h); break;
    }
    if (mirror)
        part.moveLeft(width - part.x() - part.width());
    const QRect clipped = part & QRect(0, 0, std::max(0, width), std::max(0, height));
    OrbCmykImage image;
    if (source.iWidth == width && source.iHeight == height && !source.isNull()
        && !clipped.isEmpty()) {
        // Rendered at the size it is printed: no resampling, the kept dots are copied once,
        // mirrored and turned on the way, or not at all when the whole page is kept as it lies.
        if (!mirror && turns == 0 && clipped == QRect(0, 0, width, height))
            image = source;
        else
            image = cmykimage::turnedPart(source.at(clipped.x(), clipped.y()), source.iWidth,
                                          clipped.width(), clipped.height(), mirror, turns);
    } else {
        image = source.scaledPart(width, height, part);
        if ((mirror || turns != 0) && !image.isNull())
            image = cmykimage::turnedPart(reinterpret_cast<const uchar *>(image.px.constData()),
                                          image.iWidth, image.iWidth, image.iHeight, mirror,
                                          turns);
    }
    image.dScanDpi = swap ? feedDpi : scanDpi;
    image.dFeedDpi = swap ? scanDpi : feedDpi;
    return image;
}

bool orbIsCmykTiff(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    cmykimage::TiffReader tiff{file.readAll()};
    cmykimage::TagValues tags;
    return cmykimage::readDirectory(tiff, tags)
        && cmykimage::first(tags, cmykimage::TAG_PHOTOMETRIC, 0) == cmykimage::PHOTOMETRIC_SEPARATED;
}

std::optional<OrbCmykImage> orbReadCmykTiff(const QString &path)
{
    using namespace cmykimage;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    TiffReader tiff{file.readAll()};
    TagValues tags;
    if (!readDirectory(tiff, tags) || first(tags, TAG_PHOTOMETRIC, 0) != PHOTOMETRIC_SEPARATED
        || first(tags, TAG_COMPRESSION, 1) != 1 || first(tags, TAG_BITS, 8) != 8)
        return std::nullopt;
    const int width = int(first(tags, TAG_WIDTH, 0)), height = int(first(tags, TAG_HEIGHT, 0));
    const int samples = int(first(tags, TAG_SAMPLES, 4));
    const bool planar = first(tags, TAG_PLANAR, 1) == 2;
    if (width <= 0 || height <= 0 || width > 1 << 16 || height > 1 << 16 || samples < 4)
        return std::nullopt;
    const auto offsets = tags[TAG_STRIP_OFFSETS];
    const auto counts = tags[TAG_STRIP_BYTES];
    if (offsets.empty() || offsets.size() != counts.size())
        return std::nullopt;
    // The strips one after another give the stored samples (planar: each plane's strips).
    QByteArray stored;
    for (size_t i = 0; i < offsets.size(); ++i) {
        if (!tiff.has(qint64(offsets[i]), qint64(counts[i])))
            return std::nullopt;
        stored += tiff.data.mid(qint64(offsets[i]), qint64(counts[i]));
    }
    const qint64 dots = qint64(width) * height;
    if (stored.size() < dots * samples)
        return std::nullopt;
    OrbCmykImage image = OrbCmykImage::blank(width, height);
    const auto *src = reinterpret_cast<const uchar *>(stored.constData());
    for (qint64 i = 0; i < dots; ++i) {
        uchar *dot = reinterpret_cast<uchar *>(image.px.data()) + i * 4;
        for (int ch = 0; ch < 4; ++ch)
            dot[ch] = planar ? src[ch * dots + i] : src[i * samples + ch];
    }
    image.dScanDpi = resolutionDpi(tags, TAG_X_RESOLUTION);
    image.dFeedDpi = resolutionDpi(tags, TAG_Y_RESOLUTION);
    return image;
}

} // namespace kelp::vex::orb
