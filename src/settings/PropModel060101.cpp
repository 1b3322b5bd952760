/*
 * Supplies the built-in capability values of a flatbed model with UV irradiation and no print
 * heater, used for the keys its settings file does not hold. The base and the shared flatbed keys
 * go first, the model's own values after them.
 */
#include "settings/PropModel060101.h"

namespace kelp::settings {

PropModel060101::PropModel060101(const ModelItem &item) : AbPropModelF(item)
{
    // Left to this body because the base constructor could not dispatch to this class's overrides.
    _init();
}

std::unique_ptr<AbTextProperty> PropModel060101::clone() const
{
    return std::unique_ptr<AbTextProperty>(new PropModel060101(*this));
}

void PropModel060101::_setDefaults()
{
    AbPropModelF::_setDefaults();
    _fillFlatbedKeys();
    _fill(KEY_F_PANELING, true);
    _fill(KEY_F_EDGE_EXTEND, true);
    _fill(KEY_F_CONDITION_PRINT, true);
    _fill(KEY_F_COMPOSITION, true);
    _fill(KEY_F_AUTO_DISCHARGE_COMPOSITION, false);
    _fill(KEY_F_BORDER, true);
    _fill(KEY_F_AUTO_SPECIAL_COLOR_COMPOSITION, true);
    _fill(KEY_F_END_OPERATION, false);
    _fill(KEY_P_1394, true);
    _fill(KEY_P_USB2, false);
    _fill(KEY_S_LED_POINTER, true);
    _fill(KEY_S_PRINT_HEATER, false);
    _fill(KEY_S_HEAD_WIPER, false);
    _fill(KEY_O_OVERPRINTING_OPTIMIZE, false);
    _fill(KEY_O_PRINT_DIRECTION, false);
    _fill(KEY_O_SCAN_PAUSE_TIME, false);
    _fill(KEY_O_DISCHARGE, false);
    _fill(KEY_O_AFTER_FEED, false);
    _fill(KEY_O_UV_IRRADIATION, true);
    // Goes with the UV switch above: the model offers irradiation, so it also needs its three
    // illumination values.
    _fillUvIlluminationValue({50, 75, 100});
    _fill(KEY_O_DOT_SIZE, false);
    // Feed correction and heater temperature are both off, so no limits for them follow.
    _fill(KEY_D_FEED_CORRECTION, false);
    _fill(KEY_D_PRINT_HEATER_TEMP, false);
    _fill(KEY_C_DEFAULT_CMYK_PROFILE, "WideTalvorCMYK.icm");
    _fill(KEY_A_POSITION_ADJUSTMENT_LED, false);
    _fill(KEY_A_POSITION_ADJUSTMENT_REGISTER_MARK, true);
    _fill(KEY_AREA_SCAN, 605);
    _fill(KEY_AREA_FEED, 505);
}

} // namespace kelp::settings
