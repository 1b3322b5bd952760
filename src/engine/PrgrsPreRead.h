// The reading phase of a pre-RIP (passes when given a pass counter).
// Owned as every progress content (AbProgressContent).
#pragma once

#include "engine/AbProgressContent.h"

namespace kelp::engine {

class PrgrsPreRead final : public AbProgressContent {
public:
    explicit PrgrsPreRead(Counter counter = Counter::NONE)
        : AbProgressContent(false, Look{QStringLiteral("s311"), qRgb(255, 128, 0), false, counter,
                                        false, std::nullopt, true})
    {
    }
};

} // namespace kelp::engine
