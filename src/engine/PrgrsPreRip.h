// The analysing phase of a pre-RIP, with its own page counter.
// Owned as every progress content (AbProgressContent).
#pragma once

#include "engine/AbProgressContent.h"

namespace kelp::engine {

class PrgrsPreRip final : public AbProgressContent {
public:
    PrgrsPreRip()
        : AbProgressContent(false, Look{QStringLiteral("s312"), qRgb(255, 0, 255), false,
                                        Counter::PAGES, false, std::nullopt, true})
    {
    }
};

} // namespace kelp::engine
