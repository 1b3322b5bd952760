// The "Literal" text table: labels, titles, column heads (keys such as "w800", "c206"),
// rewritten by the vendor's table when there is one.
// Process-wide; lookups from any thread.
#pragma once

#include "foundation/logging/StrLocalizerSingleton.h"

namespace kelp::foundation {

class LiteralLocalizer final : public StrLocalizerSingleton<LiteralLocalizer> {
public:
    static constexpr const char *MY_NAME = "Literal";

private:
    friend class StrLocalizerSingleton<LiteralLocalizer>;
    LiteralLocalizer();
};

} // namespace kelp::foundation
