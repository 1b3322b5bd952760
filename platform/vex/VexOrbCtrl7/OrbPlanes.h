// Inside the RIP engine stand-in: a page's ink values laid out as the raster file's planes, and
// their halftone, band by band on every core. Pure functions of their input.
#pragma once

#include "vex/VexRaster.h"

#include <vector>

namespace kelp::vex::orb {

struct OrbCmykImage;

// A contone raster of the image's size and resolution with the planes of inks, its planes not
// yet allocated.
VexRaster orbRasterFor(const OrbCmykImage &image, const QByteArray &inks, int page);

// The process planes C, M, Y, K of the image, 8 bits a dot (ink codes 1 to 4).
VexRaster orbContone(const OrbCmykImage &image, int page);

// The 8 x 8 ordered dither (Bayer) of every plane of a contone raster: a dot where the ink
// value passes its cell's threshold (0 lays none, 255 every dot), the padding bits at the end
// of each row 0. inkSums, when given, gets each plane's ink values added up, in plane order.
VexRaster orbHalftoned(const VexRaster &source, std::vector<qint64> *inkSums = nullptr);

// The same halftone and sums as orbHalftoned(orbContone(image, page)), made from the image's
// dots as they lie, without laying out the contone planes first.
VexRaster orbHalftonedProcess(const OrbCmykImage &image, int page,
                              std::vector<qint64> *inkSums = nullptr);

// Rows firstRow .. firstRow + rows of a page (dots: C, M, Y, K a dot, whole rows of the
// halftone's width, top row first) halftoned into those rows of the 4 planes of into, as
// orbHalftonedProcess does them; each plane's ink values are added to inkSums. One thread.
void orbHalftoneProcessRows(const uchar *dots, int firstRow, int rows, VexRaster &into,
                            qint64 *inkSums);

} // namespace kelp::vex::orb
