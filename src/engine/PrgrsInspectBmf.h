// The preview inspection of a spool, with its own page counter.
// Owned as every progress content (AbProgressContent).
#pragma once

#include "engine/AbProgressContent.h"

namespace kelp::engine {

class PrgrsInspectBmf final : public AbProgressContent {
public:
    PrgrsInspectBmf()
        : AbProgressContent(false, Look{QStringLiteral("s313"), qRgb(0, 128, 0), false,
                                        Counter::PAGES, false, std::nullopt, false})
    {
    }
};

} // namespace kelp::engine
