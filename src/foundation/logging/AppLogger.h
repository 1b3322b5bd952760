// Holder of the application log ("APPLICATION.log"): messages and questions, exception reports,
// table loading and native error texts.
// Any thread; the logger lives until the process ends.
#pragma once

namespace kelp::foundation {

class Logger;

class AppLogger {
public:
    // The configured logger (or, when configuration failed, the one that exists); never null.
    static Logger *getLogger();
};

} // namespace kelp::foundation
