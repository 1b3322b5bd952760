// The rendering phase of a RIP step (pages when given a page counter).
// Owned as every progress content (AbProgressContent).
#pragma once

#include "engine/AbProgressContent.h"

namespace kelp::engine {

class PrgrsRender final : public AbProgressContent {
public:
    explicit PrgrsRender(Counter counter = Counter::NONE)
        : AbProgressContent(false, Look{QStringLiteral("s331"), qRgb(255, 0, 0), true, counter,
                                        false, std::nullopt, true})
    {
    }
};

} // namespace kelp::engine
