// The "ToolTip" text table: tool tips of components (keys such as "bt216"), rewritten by the
// vendor's table when there is one.
// Process-wide; lookups from any thread.
#pragma once

#include "foundation/logging/StrLocalizerSingleton.h"

namespace kelp::foundation {

class ToolTipLocalizer final : public StrLocalizerSingleton<ToolTipLocalizer> {
public:
    static constexpr const char *MY_NAME = "ToolTip";

private:
    friend class StrLocalizerSingleton<ToolTipLocalizer>;
    ToolTipLocalizer();
};

} // namespace kelp::foundation
