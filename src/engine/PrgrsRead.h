// The reading phase of a RIP or RIP-and-print step (passes when given a pass counter).
// Owned as every progress content (AbProgressContent).
#pragma once

#include "engine/AbProgressContent.h"

namespace kelp::engine {

class PrgrsRead final : public AbProgressContent {
public:
    explicit PrgrsRead(Counter counter = Counter::NONE)
        : AbProgressContent(false, Look{QStringLiteral("s330"), qRgb(255, 128, 0), true, counter,
                                        false, std::nullopt, true})
    {
    }
};

} // namespace kelp::engine
