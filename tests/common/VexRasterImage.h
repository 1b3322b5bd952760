// Turns the RIP engine's raster files (vex/VexRaster.h, format in
// platform/vex/VexOrbCtrl7/README.md) back into pictures, so a test can compare what was
// rasterised or printed with its input. Header-only.
#pragma once

#include "vex/VexRaster.h"

#include <QtGui/QColor>
#include <QtGui/QImage>

#include <algorithm>
#include <optional>

namespace kelp::test {

// The planes C, M, Y and K of the raster shown as ink on white paper (R = 255 - min(255, C + K)
// and so on); planes of other inks are left out. A halftoned raster gives pure colours per dot.
// A null image when the picture cannot be had (no size, or too large to allocate).
inline QImage vexRasterToImage(const kelp::vex::VexRaster &raster)
{
    QImage image(raster.iWidth, raster.iHeight, QImage::Format_RGB32);
    if (image.isNull())
        return image;
    const int c = raster.planeOf(kelp::vex::VEX_INK_CYAN);
    const int m = raster.planeOf(kelp::vex::VEX_INK_MAGENTA);
    const int y = raster.planeOf(kelp::vex::VEX_INK_YELLOW);
    const int k = raster.planeOf(kelp::vex::VEX_INK_BLACK);
    auto ink = [&raster](int plane, int x, int row) {
        return plane < 0 ? 0 : raster.value(plane, x, row);
    };
    for (int row = 0; row < raster.iHeight; ++row) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(row));
        for (int x = 0; x < raster.iWidth; ++x) {
            const int black = ink(k, x, row);
            line[x] = qRgb(255 - std::min(255, ink(c, x, row) + black),
                           255 - std::min(255, ink(m, x, row) + black),
                           255 - std::min(255, ink(y, x, row) + black));
        }
    }
    return image;
}

inline std::optional<QImage> vexRasterFileToImage(const QString &path)
{
    const std::optional<kelp::vex::VexRaster> raster = kelp::vex::vexReadRaster(path);
    if (!raster)
        return std::nullopt;
    return vexRasterToImage(*raster);
}

} // namespace kelp::test
