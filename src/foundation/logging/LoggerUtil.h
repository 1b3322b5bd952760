// Closing of log outputs: a released job or layout folder disposes of its loggers so that their
// files close and their lock files go; the default shut-down closes every output before the
// process ends without running destructors. Static; any thread.
#pragma once

namespace kelp::foundation {

class Logger;

class LoggerUtil {
public:
    // Closes and detaches every output of the logger and of each ancestor up to the root.
    // Nothing for nullptr.
    static void disposeLogger(Logger *logger);
    // Closes and detaches every output of every logger.
    static void closeAllLoggers();
};

} // namespace kelp::foundation
