// The handler used while the environment document is being created, before any logger can
// exist: writes "EXCEPTION WAS HANDLED" and the stack trace to the standard error stream and
// answers false. Process-wide singleton; any thread.
#pragma once

#include "foundation/logging/AbExceptionHandler.h"

#include <mutex>

namespace kelp::foundation {

class StderrExceptionHandler : public AbExceptionHandler {
public:
    bool handleException(std::exception_ptr exception) override;

    static StderrExceptionHandler &getInstance();

private:
    StderrExceptionHandler() = default;

    std::mutex i_oLock;
};

} // namespace kelp::foundation
