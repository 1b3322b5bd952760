/*
 * Supplies the built-in capability values of a flatbed model with a print heater, used for the
 * keys its settings file does not hold. Base defaults come first, then the shared flatbed keys,
 * then the model's own switches, limits and bed area.
 */
#include "settings/PropModel040201.h"

namespace kelp::settings {

PropModel040201::PropModel040201(const ModelItem &item) : AbPropModelF(item)
{
    // Runs after the flatbed base is complete, so that virtual calls resolve to this class.
    _init();
}

std::unique_ptr<AbTextProperty> PropModel040201::clone() const
{
    return std::unique_ptr<AbTextProperty>(new PropModel040201(*this));
}

void PropModel040201::_setDefaults()
{
    AbPropModelF::_setDefaults();
    _fillFlatbedKeys();
    _fill(KEY_F_PANELING, false);
    _fill(KEY_F_EDGE_EXTEND, false);
    _fill(KEY_F_CONDITION_PRINT, false);
    _fill(KEY_F_COMPOSITION, false);
    _fill(KEY_F_AUTO_DISCHARGE_COMPOSITION, false);
    _fill(KEY_F_BORDER, false);
    _fill(KEY_F_AUTO_SPECIAL_COLOR_COMPOSITION, false);
    _fill(KEY_F_END_OPERATION, false);
    _fill(KEY_P_1394, true);
    _fill(KEY_P_USB2, false);
    _fill(KEY_S_LED_POINTER, true);
    _fill(KEY_S_PRINT_HEATER, true);
    _fill(KEY_S_HEAD_WIPER, true);
    _fill(KEY_O_OVERPRINTING_OPTIMIZE, true);
    _fill(KEY_O_PRINT_DIRECTION, true);
    _fill(KEY_O_SCAN_PAUSE_TIME, true);
    _fill(KEY_O_DISCHARGE, false);
    _fill(KEY_O_AFTER_FEED, false);
    _fill(KEY_O_UV_IRRADIATION, false);
    _fill(KEY_O_DOT_SIZE, false);
    _fill(KEY_D_FEED_CORRECTION, true);
    // Feed correction and print heater temperature are the two adjustable values switched on here,
    // and each has its pair of limits below: -255 to 255 and 20 to 60.
    _fill(KEY_D_PRINT_HEATER_TEMP, true);
    _fill(KEY_C_DEFAULT_CMYK_PROFILE, "TalvorCMYK.icm");
    _fill(KEY_MIN_FEED_CORRECTION, -255);
    _fill(KEY_MAX_FEED_CORRECTION, 255);
    _fill(KEY_MIN_PRINT_HEATER_TEMP, 20);
    _fill(KEY_MAX_PRINT_HEATER_TEMP, 60);
    _fill(KEY_A_POSITION_ADJUSTMENT_LED, true);
    _fill(KEY_A_POSITION_ADJUSTMENT_REGISTER_MARK, false);
    _fill(KEY_AREA_SCAN, 610);
    _fill(KEY_AREA_FEED, 420);
}

} // namespace kelp::settings
