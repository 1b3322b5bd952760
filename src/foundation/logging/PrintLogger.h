// Logger of the print of one layout, writing "Print.log" into the layout folder under the print
// log settings. Owned by the layout folder object. Any thread.
#pragma once

#include "foundation/logging/AbSpotLogger.h"

namespace kelp::foundation {

class PrintLogger : public AbSpotLogger {
public:
    static constexpr const char *PRINT_LOG = "Print.log";

    // path: the layout folder, the path separator and PRINT_LOG.
    explicit PrintLogger(const QString &path);

protected:
    const IfLogProperty &_getLogProperty() const override;
};

} // namespace kelp::foundation
