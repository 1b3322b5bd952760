// Placement view of the white-layer print of one job: the pages 1 and 2, the bound of one
// page's copy grid.
// Thread and owner as for AbLocation.
#pragma once

#include "jobstore/LocationPages.h"

namespace kelp::jobstore {

class LocationWhites : public LocationPages {
public:
    using LocationPages::LocationPages;

    QList<int> queryPages() override;
protected:
    QRect _initBound(int dpiScan, int dpiFeed) override;
};

} // namespace kelp::jobstore
