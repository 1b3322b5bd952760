// The handler where a failure must not disturb the operator (sound playback, model exchange of
// the job table, probes): logs "EXCEPTION WAS IGNORED ({0})" at INFO and answers true, with no
// reclaim and no abort. Process-wide singleton; any thread.
#pragma once

#include "foundation/logging/AbExceptionHandler.h"

#include <mutex>

namespace kelp::foundation {

class IgnoreExceptionHandler : public AbExceptionHandler {
public:
    bool handleException(std::exception_ptr exception) override;

    // Created on first use.
    static IgnoreExceptionHandler &getInstance();
    // Drops the singleton; the next getInstance() creates a new one. A reference obtained
    // before stays valid until the process ends.
    static void disposeInstance();

private:
    IgnoreExceptionHandler() = default;

    std::mutex i_oLock;
};

} // namespace kelp::foundation
