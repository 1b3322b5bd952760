// Log output to the standard error stream (java.util.logging.ConsoleHandler): level INFO unless
// set otherwise, so FINE records of a logger at ALL stay in its file. Any thread.
#pragma once

#include "foundation/logging/LogHandler.h"

#include <memory>
#include <mutex>

namespace kelp::foundation {

class ConsoleLogHandler : public LogHandler {
public:
    ConsoleLogHandler();
    ~ConsoleLogHandler() override;

    void publish(const LogRecord &record) override;
    void flush() override;
    // Flushes only: the error stream belongs to the process.
    void close() override;

private:
    struct Sink;

    std::mutex i_oLock;
    std::unique_ptr<Sink> i_oSink;
    bool i_bHeadWritten = false;
};

} // namespace kelp::foundation
