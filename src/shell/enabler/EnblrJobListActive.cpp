#include "shell/enabler/EnblrJobListActive.h"

#include "shell/enabler/EnblrSelection.h"

namespace kelp::shell {

EnblrJobListActive &EnblrJobListActive::getInstance()
{
    static EnblrJobListActive c_snglThis;
    return c_snglThis;
}

// Always silent: the operator sees why from the tab.
bool EnblrJobListActive::isEnabled(bool)
{
    const EnblrSelection selection;
    return selection.isReady() && selection.getExecModel() == nullptr;
}

} // namespace kelp::shell
