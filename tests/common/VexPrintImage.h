// The printed sheets of a print library stand-in's printer data, for tests that compare what
// reached the printer with the layout: the reader lives with the format (platform/printdata,
// VexPrintSheets.h); this header gives the tests its names and the sheet as a picture.
// Header-only.
#pragma once

#include "VexPrintSheets.h"
#include "VexRasterImage.h"

namespace kelp::test {

using vex::VexPrintData;
using vex::VexPrintedSheet;
using vex::vexReadPrintBytes;
using vex::vexReadPrintData;

// The sheet as ink on white paper (see vexRasterToImage).
inline QImage vexPrintedSheetToImage(const VexPrintedSheet &sheet)
{
    return vexRasterToImage(sheet.raster);
}

} // namespace kelp::test
