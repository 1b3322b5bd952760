// Placement view of a RIP-separated layout: its pages are the separation plates the print
// parameters select (1 cyan, 2 magenta, 3 yellow, 4 black).
// Thread and owner as for AbLocation.
#pragma once

#include "jobstore/LocationPages.h"

namespace kelp::jobstore {

class LocationRipPages : public LocationPages {
public:
    using LocationPages::LocationPages;

    QList<int> queryPages() override;
};

} // namespace kelp::jobstore
