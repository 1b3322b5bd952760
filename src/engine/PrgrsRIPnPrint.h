// A RIP-and-print step, counting pages or passes by the counter it is given.
// Owned as every progress content (AbProgressContent).
#pragma once

#include "engine/AbProgressContent.h"

namespace kelp::engine {

class PrgrsRIPnPrint final : public AbProgressContent {
public:
    explicit PrgrsRIPnPrint(Counter counter = Counter::NONE)
        : AbProgressContent(false, Look{QStringLiteral("s335"), qRgb(128, 0, 255), true, counter,
                                        false, std::nullopt, true})
    {
    }
};

} // namespace kelp::engine
