/*
 * Defaults the orientation key to flat, leaving a value already stored untouched.
 */
#include "settings/AbPropModelF.h"

namespace kelp::settings {

AbPropModelF::AbPropModelF(const ModelItem &item) : AbPropModel(item) {}

void AbPropModelF::_setDefaults()
{
    AbPropModel::_setDefaults();
    _fill(KEY_IS_VERTICAL, false);
}

} // namespace kelp::settings
