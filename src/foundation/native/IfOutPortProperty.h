// The output-port settings of a printer's current port as the printer libraries read them: the
// port code and the settings values. The settings store's port settings files implement it;
// the wrappers hand it to their libraries unchanged. The print library also reads where a
// command or dump file goes. Read on the calling thread.
#pragma once

#include "vex/VexCmdPrn7.h"

namespace kelp::foundation {

class IfOutPortProperty : public kelp::vex::IfVexPrintPort {
public:
    ~IfOutPortProperty() override = default;
};

} // namespace kelp::foundation
