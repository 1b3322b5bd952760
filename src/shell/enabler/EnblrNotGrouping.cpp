#include "shell/enabler/EnblrNotGrouping.h"

namespace kelp::shell {

EnblrNotGrouping &EnblrNotGrouping::getInstance()
{
    static EnblrNotGrouping c_snglThis;
    return c_snglThis;
}

bool EnblrNotGrouping::isEnabled(bool)
{
    return true;
}

} // namespace kelp::shell
