/*
 * Supplies the built-in capability values of one roll-media model, used for the keys its settings
 * file does not hold. Construction builds the roll-media base and then runs _init. _setDefaults
 * works from the general to the particular: base defaults first, then the shared roll keys, then
 * this model's own switches, limits and profile name.
 */
#include "settings/PropModel010503.h"

namespace kelp::settings {

PropModel010503::PropModel010503(const ModelItem &item) : AbPropModelV(item)
{
    // Called from this body and not left to the base constructor: while the base is being built, a
    // virtual call cannot reach the _setDefaults override below.
    _init();
}

std::unique_ptr<AbTextProperty> PropModel010503::clone() const
{
    return std::unique_ptr<AbTextProperty>(new PropModel010503(*this));
}

void PropModel010503::_setDefaults()
{
    AbPropModelV::_setDefaults();
    _fillRollKeys();
    _fill(KEY_CMD_VQX_LEVEL, 3);
    _fill(KEY_F_EDGE_EXTEND, true);
    _fill(KEY_F_SEPARATION, false);
    _fill(KEY_F_AUTO_SPECIAL_COLOR_COMPOSITION, true);
    _fill(KEY_F_AUTO_SPECIAL_COLOR_COMPOSITION_QUALITY, true);
    _fill(KEY_F_AUTO_POWER_OFF, true);
    _fill(KEY_P_1284, false);
    _fill(KEY_P_1394, false);
    _fill(KEY_P_USB2, true);
    _fill(KEY_S_MEDIA_SIZE, true);
    _fill(KEY_S_MEDIA_POS, true);
    _fill(KEY_S_PRE_HEATER, true);
    _fill(KEY_S_PRINT_HEATER, true);
    _fill(KEY_S_AFTER_HEATER, true);
    _fill(KEY_S_HEAD_WIPER, true);
    _fill(KEY_O_MEDIA_CUT, true);
    _fill(KEY_O_OVERPRINTING_OPTIMIZE, true);
    _fill(KEY_O_NOZZLE_CHECK_PRINT, false);
    _fill(KEY_O_ADSORB_FAN_CTRL, false);
    _fill(KEY_O_ADSORB_FAN_CTRL_5, true);
    _fill(KEY_O_PRINT_DIRECTION, true);
    _fill(KEY_O_SCAN_PAUSE_TIME, true);
    _fill(KEY_O_INK_TYPE, false);
    _fill(KEY_O_AFTER_FEED, false);
    _fill(KEY_O_USE_HEADUNIT, true);
    _fill(KEY_O_HEATER_STAND_BY, true);
    _fill(KEY_O_HEATER_OFF, true);
    _fill(KEY_O_UV_IRRADIATION, false);
    _fill(KEY_D_FEED_CORRECTION, true);
    // These switches go with the limits further down. All three heater temperatures are on, so
    // each has a range: 20 to 60 for the pre and print heaters, 20 to 75 for the after heater.
    // Change a switch and its limits together.
    _fill(KEY_D_PRE_HEATER_TEMP, true);
    _fill(KEY_D_PRINT_HEATER_TEMP, true);
    _fill(KEY_D_AFTER_HEATER_TEMP, true);
    _fill(KEY_D_MEDIA_FEED_SPEED, true);
    _fill(KEY_C_DEFAULT_CMYK_PROFILE, "WideTalvorCMYK.icm");
    _fill(KEY_MIN_FEED_CORRECTION, -255);
    _fill(KEY_MAX_FEED_CORRECTION, 255);
    _fill(KEY_MIN_PRE_HEATER_TEMP, 20);
    _fill(KEY_MIN_PRINT_HEATER_TEMP, 20);
    _fill(KEY_MAX_PRE_HEATER_TEMP, 60);
    _fill(KEY_MAX_PRINT_HEATER_TEMP, 60);
    _fill(KEY_MIN_AFTER_HEATER_TEMP, 20);
    _fill(KEY_MAX_AFTER_HEATER_TEMP, 75);
    _fill(KEY_MIN_MEDIA_FEED_SPEED, 10);
    _fill(KEY_MAX_MEDIA_FEED_SPEED, 200);
    _fill(KEY_MAX_MEDIA_SCAN_SIZE, 3250);
    _fill(KEY_FF_MARGIN, 50);
    _fill(KEY_A_TWIN_ROLL, true);
}

} // namespace kelp::settings
