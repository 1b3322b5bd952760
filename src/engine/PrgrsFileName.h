// The header row of one input file in a layout's progress view: the file name alone, under a
// separator. Owned as every progress content (AbProgressContent).
#pragma once

#include "engine/AbProgressContent.h"

namespace kelp::engine {

class PrgrsFileName final : public AbProgressContent {
public:
    explicit PrgrsFileName(const QString &fileName)
        : AbProgressContent(
              true, Look{QString(), std::nullopt, false, Counter::NONE, true, std::nullopt, false})
    {
        setFileName(fileName);
    }
};

} // namespace kelp::engine
