// Holder of the native file-access library's log ("FileIo.log").
// Any thread; the logger lives until the process ends.
#pragma once

namespace kelp::foundation {

class Logger;

class FileIoLogger {
public:
    // The configured logger (or, when configuration failed, the one that exists); never null.
    static Logger *getLogger();
};

} // namespace kelp::foundation
