// Holder of the printer status library's and the port manager's log ("PrinterStatus.log").
// Any thread; the logger lives until the process ends.
#pragma once

namespace kelp::foundation {

class Logger;

class PrnStatLogger {
public:
    // The configured logger (or, when configuration failed, the one that exists); never null.
    static Logger *getLogger();
};

} // namespace kelp::foundation
