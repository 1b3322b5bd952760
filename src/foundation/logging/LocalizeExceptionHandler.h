// The handler of the text-table lookups: a missing key is logged as "NO RESOURCE [key]" at
// WARNING without a reclaim; other failures are handled as by SimpleExceptionHandler. Always
// answers false. Process-wide singleton; any thread.
#pragma once

#include "foundation/logging/AbLoggingExceptionHandler.h"

namespace kelp::foundation {

class LocalizeExceptionHandler : public AbLoggingExceptionHandler {
public:
    bool handleException(std::exception_ptr exception) override;

    // Created on first use.
    static LocalizeExceptionHandler &getInstance();
    // Drops the singleton; the next getInstance() creates a new one. A reference obtained
    // before stays valid until the process ends.
    static void disposeInstance();

private:
    LocalizeExceptionHandler() = default;
};

} // namespace kelp::foundation
