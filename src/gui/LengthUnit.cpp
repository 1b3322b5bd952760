/*
 * Asks the environment anew on each call and keeps no copy of the answer.
 */
#include "gui/LengthUnit.h"

#include "foundation/logging/IfAppEnv.h"

namespace kelp::gui {

int LengthUnit::current()
{
    const foundation::IfAppEnv *env = foundation::IfAppEnv::get();
    return env ? env->getLengthUnit() : IDX_UNIT_LEN_MM;
}

} // namespace kelp::gui
