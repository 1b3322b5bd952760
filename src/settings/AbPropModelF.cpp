#include "settings/AbPropModelF.h"

namespace kelp::settings {

AbPropModelF::AbPropModelF(const ModelItem &item) : AbPropModel(item) {}

void AbPropModelF::_setDefaults()
{
    AbPropModel::_setDefaults();
    _fill(KEY_IS_VERTICAL, false);
}

void AbPropModelF::_fillFlatbedKeys()
{
    _fillCommonKeys();
    _fill(KEY_IS_VERTICAL, false);
    _fill(KEY_CMD_VQX_LEVEL, 2);
    _fill(KEY_F_TILING, false);
    _fill(KEY_F_SEPARATION, false);
    _fill(KEY_F_AUTO_SPECIAL_COLOR_COMPOSITION_QUALITY, false);
    _fill(KEY_F_AUTO_POWER_OFF, false);
    _fill(KEY_P_1284, false);
    _fill(KEY_S_MEDIA_SIZE, false);
    _fill(KEY_S_MEDIA_POS, false);
    _fill(KEY_S_PRE_HEATER, false);
    _fill(KEY_S_AFTER_HEATER, false);
    _fill(KEY_O_MEDIA_CUT, false);
    _fill(KEY_O_NOZZLE_CHECK_PRINT, false);
    _fill(KEY_O_ADSORB_FAN_CTRL, false);
    _fill(KEY_O_ADSORB_FAN_CTRL_5, false);
    _fill(KEY_O_INK_TYPE, false);
    _fill(KEY_O_USE_HEADUNIT, false);
    _fill(KEY_O_HEATER_STAND_BY, false);
    _fill(KEY_O_HEATER_OFF, false);
    _fill(KEY_D_PRE_HEATER_TEMP, false);
    _fill(KEY_D_AFTER_HEATER_TEMP, false);
    _fill(KEY_D_MEDIA_FEED_SPEED, false);
    _fill(KEY_O_SEQ_COLOR_PRINT, false);
    _fill(KEY_AREA_DISP_ORG_LT, false);
}

} // namespace kelp::settings
