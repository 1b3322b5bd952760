#include "shell/enabler/EnblrExecListActive.h"

namespace kelp::shell {

EnblrExecListActive &EnblrExecListActive::getInstance()
{
    static EnblrExecListActive c_snglThis;
    return c_snglThis;
}

bool EnblrExecListActive::isEnabled(bool)
{
    return true;
}

} // namespace kelp::shell
