// Logger of one pass of one job, writing into the job folder ("PreRip.log", "Rip.log",
// "Vqx.log") under the job log settings. Owned by the job folder object. Any thread.
#pragma once

#include "foundation/logging/AbSpotLogger.h"

namespace kelp::foundation {

class JobLogger : public AbSpotLogger {
public:
    // File names of the pre-RIP pass, the RIP pass and the printer-command file print.
    static constexpr const char *PRE_RIP_LOG = "PreRip.log";
    static constexpr const char *RIP_LOG = "Rip.log";
    static constexpr const char *VQX_LOG = "Vqx.log";

    // path: the job folder, the path separator and one of the names above.
    explicit JobLogger(const QString &path);

protected:
    const IfLogProperty &_getLogProperty() const override;
};

} // namespace kelp::foundation
