#include "settings/AbPropModelV.h"

namespace kelp::settings {

AbPropModelV::AbPropModelV(const ModelItem &item) : AbPropModel(item) {}

void AbPropModelV::_setDefaults()
{
    AbPropModel::_setDefaults();
    _fill(KEY_IS_VERTICAL, true);
}

void AbPropModelV::_fillRollKeys()
{
    _fillCommonKeys();
    _fill(KEY_IS_VERTICAL, true);
    _fill(KEY_F_PANELING, true);
    _fill(KEY_F_TILING, true);
    _fill(KEY_F_CONDITION_PRINT, true);
    _fill(KEY_F_COMPOSITION, false);
    _fill(KEY_F_AUTO_DISCHARGE_COMPOSITION, false);
    _fill(KEY_F_BORDER, true);
    _fill(KEY_F_END_OPERATION, false);
    _fill(KEY_S_LED_POINTER, false);
    _fill(KEY_O_DISCHARGE, false);
    _fill(KEY_O_DOT_SIZE, false);
}

} // namespace kelp::settings
