#include "shell/enabler/EnblrExecListActive.h"

#include "shell/enabler/EnblrSelection.h"

namespace kelp::shell {

EnblrExecListActive &EnblrExecListActive::getInstance()
{
    static EnblrExecListActive c_snglThis;
    return c_snglThis;
}

// Always silent: the operator sees why from the tab.
bool EnblrExecListActive::isEnabled(bool)
{
    const EnblrSelection selection;
    return selection.isReady() && selection.getExecModel() != nullptr;
}

} // namespace kelp::shell
