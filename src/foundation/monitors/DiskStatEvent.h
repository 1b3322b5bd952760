// Tells disk listeners the reading that changed. Carries a copy, so a listener may hand it to
// another thread. A value type.
#pragma once

#include "foundation/monitors/DiskStat.h"

namespace kelp::foundation {

class DiskStatEvent {
public:
    explicit DiskStatEvent(const DiskStat &source) : i_statDisk(source) {}

    const DiskStat &getSource() const { return i_statDisk; }

private:
    DiskStat i_statDisk;
};

} // namespace kelp::foundation
