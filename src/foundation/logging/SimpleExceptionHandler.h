// The handler of every ordinary guard: logs the report, reclaims memory, handles out of memory
// and bug aborts (see AbLoggingExceptionHandler). Process-wide singleton; any thread.
#pragma once

#include "foundation/logging/AbLoggingExceptionHandler.h"

namespace kelp::foundation {

class SimpleExceptionHandler : public AbLoggingExceptionHandler {
public:
    // Created on first use.
    static SimpleExceptionHandler &getInstance();
    // Drops the singleton; the next getInstance() creates a new one. A reference obtained
    // before stays valid until the process ends.
    static void disposeInstance();
    // Reports the exception being handled; call only inside a catch block. Answers what
    // handleException answers: whether the caller may go on.
    static bool handleCurrent();

private:
    SimpleExceptionHandler() = default;
};

} // namespace kelp::foundation
