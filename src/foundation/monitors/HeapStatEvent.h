// Tells heap listeners the reading that changed. Carries a copy, so a listener may hand it to
// another thread. A value type.
#pragma once

#include "foundation/monitors/HeapStat.h"

namespace kelp::foundation {

class HeapStatEvent {
public:
    explicit HeapStatEvent(const HeapStat &source) : i_statHeap(source) {}

    const HeapStat &getSource() const { return i_statHeap; }

private:
    HeapStat i_statHeap;
};

} // namespace kelp::foundation
