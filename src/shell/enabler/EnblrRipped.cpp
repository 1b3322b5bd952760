#include "shell/enabler/EnblrRipped.h"

namespace kelp::shell {

EnblrRipped &EnblrRipped::getInstance()
{
    static EnblrRipped c_snglThis;
    return c_snglThis;
}

bool EnblrRipped::isEnabled(bool)
{
    return true;
}

} // namespace kelp::shell
