// Inside the RIP engine stand-in: a raster file written past the page cache. The contone planes
// of a page are tens of megabytes that nothing reads soon (the print sends the halftone);
// copying them into the page cache costs more than making them, most of it taking new memory
// for the cache, and leaves the same bytes to be written out later anyway.
#pragma once

#include "vex/VexRaster.h"

namespace kelp::vex::orb {

// The same file as vexWriteRaster (the same bytes, whole or not at all, the file's size or -1),
// its whole blocks written straight to the disk where the file system takes such writes; the
// rest, and everything on a file system that does not, through the page cache.
qint64 orbWriteRasterUncached(const QString &path, const VexRaster &raster);

} // namespace kelp::vex::orb
