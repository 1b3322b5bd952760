// Holder of the service-control libraries' log ("Service.log").
// Any thread; the logger lives until the process ends.
#pragma once

namespace kelp::foundation {

class Logger;

class ServiceLogger {
public:
    // The configured logger (or, when configuration failed, the one that exists); never null.
    static Logger *getLogger();
};

} // namespace kelp::foundation
