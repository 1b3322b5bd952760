/*
 * Defines the preset base's virtual destructor out of line, in one place.
 */
#include "settings/AbPropArea.h"

namespace kelp::settings {

AbPropArea::~AbPropArea() = default;

} // namespace kelp::settings
