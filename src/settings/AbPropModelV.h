// Base of the capability tables of roll-media models (series 01, 02, 05, 07): the orientation
// key defaults to vertical. Same ownership and threading as AbPropModel.
#pragma once

#include "settings/AbPropModel.h"

namespace kelp::settings {

class AbPropModelV : public AbPropModel {
public:
    static constexpr const char *KEY_MAX_MEDIA_SCAN_SIZE = "MAX_MediaScanSize";
    static constexpr const char *KEY_A_TWIN_ROLL = "A_TwinRoll";

protected:
    explicit AbPropModelV(const ModelItem &item);
    AbPropModelV(const AbPropModelV &other) = default;

    void _setDefaults() override;
};

} // namespace kelp::settings
