// Console line format: "[LEVEL] message", then the stack trace of an attached exception.
// Shared by the console outputs of every logger; format() is serialised; any thread.
#pragma once

#include "foundation/logging/LogFormatter.h"

#include <mutex>

namespace kelp::foundation {

class LevelFormatter : public LogFormatter {
public:
    // Never throws: a failure yields the part of the line built so far.
    QString format(const LogRecord &record) override;

private:
    std::mutex i_oLock;
};

} // namespace kelp::foundation
