// Log file line format: "[LEVEL] <log time stamp> message", then the stack trace of an attached
// exception. Shared by the file outputs of every logger; format() is serialised; any thread.
#pragma once

#include "foundation/logging/LogFormatter.h"

#include <mutex>

namespace kelp::foundation {

class DateFormatter : public LogFormatter {
public:
    // Never throws: a failure yields the part of the line built so far.
    QString format(const LogRecord &record) override;

private:
    std::mutex i_oLock;
};

} // namespace kelp::foundation
