// A print step of a layout (pages, panel, free layout, tile); passes when given a pass counter.
// Owned as every progress content (AbProgressContent).
#pragma once

#include "engine/AbProgressContent.h"

namespace kelp::engine {

class PrgrsCmdPrn final : public AbProgressContent {
public:
    PrgrsCmdPrn(Counter counter, bool separate)
        : AbProgressContent(separate, Look{QStringLiteral("s333"), qRgb(0, 0, 255), true, counter,
                                           false, std::nullopt, false})
    {
    }
};

} // namespace kelp::engine
