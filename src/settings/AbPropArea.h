// A print-area preset of a flatbed printer's model: area, placement origin (mm) and placement
// policies. The print-settings subsystem derives the model's preset class and its registry
// (PrintAreaControler) makes and holds one object per preset name; read on any thread.
#pragma once

#include "settings/AbTextProperty.h"

namespace kelp::settings {

class AbPropArea : public AbTextProperty {
public:
    // Decimals in mm.
    static constexpr const char *KEY_AREA_X = "AreaX";
    static constexpr const char *KEY_AREA_Y = "AreaY";
    static constexpr const char *KEY_AREA_SCAN = "AreaScan";
    static constexpr const char *KEY_AREA_FEED = "AreaFeed";
    static constexpr const char *KEY_ORG_X = "OrgX";
    static constexpr const char *KEY_ORG_Y = "OrgY";
    // Integers: 0 start, 1 centre, 2 end.
    static constexpr const char *KEY_PLCY_SCAN = "PlcyScan";
    static constexpr const char *KEY_PLCY_FEED = "PlcyFeed";

    ~AbPropArea() override;

protected:
    AbPropArea() = default;
    AbPropArea(const AbPropArea &other) = default;
};

} // namespace kelp::settings
