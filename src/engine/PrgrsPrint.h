// The print of a printer-command file; passes when given a pass counter.
// Owned as every progress content (AbProgressContent).
#pragma once

#include "engine/AbProgressContent.h"

namespace kelp::engine {

class PrgrsPrint final : public AbProgressContent {
public:
    explicit PrgrsPrint(Counter counter = Counter::NONE)
        : AbProgressContent(false, Look{QStringLiteral("s334"), qRgb(0, 255, 255), true, counter,
                                        false, std::nullopt, false})
    {
    }
};

} // namespace kelp::engine
