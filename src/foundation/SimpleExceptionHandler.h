// The handler of every ordinary guard: logs the report, reclaims memory, handles out of memory
// and bug aborts (see AbLoggingExceptionHandler). Process-wide singleton; any thread.
#pragma once

#include "foundation/AbLoggingExceptionHandler.h"

namespace kelp::foundation {

class SimpleExceptionHandler : public AbLoggingExceptionHandler {
public:
    // Created on first use.
    static SimpleExceptionHandler &getInstance();
    // Drops the singleton; the next getInstance() creates a new one. A reference obtained
    // before stays valid until the process ends.
    static void disposeInstance();

private:
    SimpleExceptionHandler() = default;
};

} // namespace kelp::foundation
