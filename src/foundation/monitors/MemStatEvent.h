// Tells memory listeners the reading that changed. Carries a copy, so a listener may hand it to
// another thread. A value type.
#pragma once

#include "foundation/monitors/MemStat.h"

namespace kelp::foundation {

class MemStatEvent {
public:
    explicit MemStatEvent(const MemStat &source) : i_statMem(source) {}

    const MemStat &getSource() const { return i_statMem; }

private:
    MemStat i_statMem;
};

} // namespace kelp::foundation
