// Holder of the printer command library's log ("PrinterCommand.log").
// Any thread; the logger lives until the process ends.
#pragma once

namespace kelp::foundation {

class Logger;

class PrnCmdLogger {
public:
    // The configured logger (or, when configuration failed, the one that exists); never null.
    static Logger *getLogger();
};

} // namespace kelp::foundation
