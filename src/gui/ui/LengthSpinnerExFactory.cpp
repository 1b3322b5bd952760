/*
 * Hands the class's own static pointer to the base helpers that manage the instance.
 */
#include "gui/ui/LengthSpinnerExFactory.h"

namespace kelp::gui {

std::shared_ptr<LengthSpinnerExFactory> LengthSpinnerExFactory::getInstance()
{
    return _getInstance(c_snglThis);
}

void LengthSpinnerExFactory::disposeInstance()
{
    _disposeInstance(c_snglThis);
}

} // namespace kelp::gui
