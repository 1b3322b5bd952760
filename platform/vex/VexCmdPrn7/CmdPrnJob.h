// The job record the print library sends before the first sheet: every print-time value of the
// print document, the RIP-side values that only travel with the print, and the device
// adjustment preset's values (format in README.md).
#pragma once

#include "vex/VexJobDocs.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

namespace kelp::vex {

// The record's text ("key=value" lines); margins in dots of the resolutions given.
QByteArray cmdPrnJobText(const IfVexPrint &print, int dpiScan, int dpiFeed);

// The first value of the record no printer takes, as "<key> <value>" (a pass the device profile
// does not list, a code, count or time outside its range in vex/VexPrintRanges.h, a margin or
// feed below 0 or past a kilometre); empty when every value fits.
QString cmdPrnJobRefusedValue(const IfVexPrint &print, int dpiScan, int dpiFeed);

} // namespace kelp::vex
