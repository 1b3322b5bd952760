/*
 * Hands the class's own static pointer to the base helpers that manage the instance.
 */
#include "gui/ui/LengthSpinnerFactory.h"

namespace kelp::gui {

std::shared_ptr<LengthSpinnerFactory> LengthSpinnerFactory::getInstance()
{
    return _getInstance(c_snglThis);
}

void LengthSpinnerFactory::disposeInstance()
{
    _disposeInstance(c_snglThis);
}

} // namespace kelp::gui
