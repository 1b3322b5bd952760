/*
 * Supplies the built-in capability values of a roll-media model without heaters, used for the keys
 * its settings file does not hold. The base defaults and the shared roll keys are laid down before
 * the model's own values, and _init starts the work once the base object is complete.
 */
#include "settings/PropModel012201.h"

namespace kelp::settings {

PropModel012201::PropModel012201(const ModelItem &item) : AbPropModelV(item)
{
    // Must stay in this class's constructor, because virtual calls made during base construction
    // do not reach overrides of a derived class.
    _init();
}

std::unique_ptr<AbTextProperty> PropModel012201::clone() const
{
    return std::unique_ptr<AbTextProperty>(new PropModel012201(*this));
}

void PropModel012201::_setDefaults()
{
    AbPropModelV::_setDefaults();
    _fillRollKeys();
    _fill(KEY_CMD_VQX_LEVEL, 2);
    _fill(KEY_F_EDGE_EXTEND, true);
    _fill(KEY_F_SEPARATION, false);
    _fill(KEY_F_AUTO_SPECIAL_COLOR_COMPOSITION, false);
    _fill(KEY_F_AUTO_SPECIAL_COLOR_COMPOSITION_QUALITY, false);
    _fill(KEY_F_AUTO_POWER_OFF, false);
    _fill(KEY_P_1284, false);
    _fill(KEY_P_1394, true);
    _fill(KEY_P_USB2, false);
    _fill(KEY_S_MEDIA_SIZE, true);
    _fill(KEY_S_MEDIA_POS, false);
    _fill(KEY_S_PRE_HEATER, false);
    _fill(KEY_S_PRINT_HEATER, false);
    _fill(KEY_S_AFTER_HEATER, false);
    _fill(KEY_S_HEAD_WIPER, true);
    _fill(KEY_O_MEDIA_CUT, true);
    _fill(KEY_O_OVERPRINTING_OPTIMIZE, true);
    _fill(KEY_O_NOZZLE_CHECK_PRINT, false);
    _fill(KEY_O_ADSORB_FAN_CTRL, false);
    _fill(KEY_O_ADSORB_FAN_CTRL_5, false);
    _fill(KEY_O_PRINT_DIRECTION, true);
    _fill(KEY_O_SCAN_PAUSE_TIME, true);
    _fill(KEY_O_INK_TYPE, false);
    _fill(KEY_O_AFTER_FEED, false);
    _fill(KEY_O_USE_HEADUNIT, false);
    _fill(KEY_O_HEATER_STAND_BY, false);
    _fill(KEY_O_HEATER_OFF, false);
    _fill(KEY_O_UV_IRRADIATION, false);
    _fill(KEY_D_FEED_CORRECTION, true);
    // The three heater temperatures and the media feed speed are off, so this table gives no
    // limits for them. Feed correction is on and has its range below, -255 to 255.
    _fill(KEY_D_PRE_HEATER_TEMP, false);
    _fill(KEY_D_PRINT_HEATER_TEMP, false);
    _fill(KEY_D_AFTER_HEATER_TEMP, false);
    _fill(KEY_D_MEDIA_FEED_SPEED, false);
    _fill(KEY_C_DEFAULT_CMYK_PROFILE, "TalvorCMYK.icm");
    _fill(KEY_MIN_FEED_CORRECTION, -255);
    _fill(KEY_MAX_FEED_CORRECTION, 255);
    _fill(KEY_MAX_MEDIA_SCAN_SIZE, 1600);
    _fill(KEY_FF_MARGIN, 50);
    _fill(KEY_A_TWIN_ROLL, false);
}

} // namespace kelp::settings
