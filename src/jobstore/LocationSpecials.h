// Placement view of the special-layer print of one job: the colour page, the special-colour
// layer when it is overprinted and one clear page per clear and UV pass.
// Thread and owner as for AbLocation.
#pragma once

#include "jobstore/LocationPages.h"

namespace kelp::jobstore {

class LocationSpecials : public LocationPages {
public:
    using LocationPages::LocationPages;

    QList<int> queryPages() override;
    static constexpr int MAX_PAGES = 14;

protected:
    QRect _initBound(int dpiScan, int dpiFeed) override;
};

} // namespace kelp::jobstore
