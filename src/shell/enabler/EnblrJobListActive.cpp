#include "shell/enabler/EnblrJobListActive.h"

namespace kelp::shell {

EnblrJobListActive &EnblrJobListActive::getInstance()
{
    static EnblrJobListActive c_snglThis;
    return c_snglThis;
}

bool EnblrJobListActive::isEnabled(bool)
{
    return true;
}

} // namespace kelp::shell
