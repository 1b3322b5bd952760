#include "shell/enabler/EnblrJobStandby.h"

namespace kelp::shell {

EnblrJobStandby &EnblrJobStandby::getInstance()
{
    static EnblrJobStandby c_snglThis;
    return c_snglThis;
}

bool EnblrJobStandby::isEnabled(bool)
{
    return true;
}

} // namespace kelp::shell
