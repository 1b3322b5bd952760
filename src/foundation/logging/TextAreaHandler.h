// Log output into a text area: the formatter's head before the first record, then each record.
// The creator owns the text area and keeps it alive while the output can publish. Any thread.
#pragma once

#include "foundation/logging/LogHandler.h"

#include <mutex>

namespace kelp::foundation {

class IfTextArea;

class TextAreaHandler : public LogHandler {
public:
    explicit TextAreaHandler(IfTextArea *textArea = nullptr);

    void publish(const LogRecord &record) override;
    void flush() override {}
    void close() override {}

private:
    std::mutex i_oLock;
    IfTextArea *i_cmText = nullptr;
    bool i_bHeaderWrote = false;
};

} // namespace kelp::foundation
