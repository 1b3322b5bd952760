// A layer print step; passes when given a pass counter.
// Owned as every progress content (AbProgressContent).
#pragma once

#include "engine/AbProgressContent.h"

namespace kelp::engine {

class PrgrsLayerPrn final : public AbProgressContent {
public:
    PrgrsLayerPrn(Counter counter, bool separate)
        : AbProgressContent(separate, Look{QStringLiteral("s338"), qRgb(0, 128, 128), true, counter,
                                           false, std::nullopt, false})
    {
    }
};

} // namespace kelp::engine
