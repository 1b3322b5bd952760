// The status record of one printer as the printer-status library fills it: one notify operation
// per status group. Printer management's status record implements it; the library calls it on
// the reading thread while PrnStatIo::getRefreshedStatus runs.
#pragma once

#include "vex/VexPrnStat7.h"

namespace kelp::foundation {

class IfPrnStatRecord : public kelp::vex::IfVexPrnStatRecord {
public:
    ~IfPrnStatRecord() override = default;
};

} // namespace kelp::foundation
