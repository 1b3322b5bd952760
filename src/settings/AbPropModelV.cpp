/*
 * Defaults the orientation key to vertical, leaving a value already stored untouched.
 */
#include "settings/AbPropModelV.h"

namespace kelp::settings {

AbPropModelV::AbPropModelV(const ModelItem &item) : AbPropModel(item) {}

void AbPropModelV::_setDefaults()
{
    AbPropModel::_setDefaults();
    _fill(KEY_IS_VERTICAL, true);
}

} // namespace kelp::settings
