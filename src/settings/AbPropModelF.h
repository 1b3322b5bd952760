// Base of the capability tables of flatbed models (series 03, 04, 06): the orientation key
// defaults to flat. Same ownership and threading as AbPropModel.
#pragma once

#include "settings/AbPropModel.h"

namespace kelp::settings {

class AbPropModelF : public AbPropModel {
public:
    static constexpr const char *KEY_AREA_SCAN = "AreaScan";
    static constexpr const char *KEY_AREA_FEED = "AreaFeed";
    static constexpr const char *KEY_AREA_DISP_ORG_LT = "AreaDispOrgLT";
    static constexpr const char *KEY_O_SEQ_COLOR_PRINT = "O_SeqColorPrint";
    static constexpr const char *KEY_A_POSITION_ADJUSTMENT_LED = "A_PositionAdjustmentLED";
    static constexpr const char *KEY_A_POSITION_ADJUSTMENT_REGISTER_MARK =
        "A_PositionAdjustmentRegisterMark";

protected:
    explicit AbPropModelF(const ModelItem &item);
    AbPropModelF(const AbPropModelF &other) = default;

    void _setDefaults() override;
};

} // namespace kelp::settings
