#include "shell/enabler/EnblrOnlyOneJobSelecting.h"

namespace kelp::shell {

EnblrOnlyOneJobSelecting &EnblrOnlyOneJobSelecting::getInstance()
{
    static EnblrOnlyOneJobSelecting c_snglThis;
    return c_snglThis;
}

bool EnblrOnlyOneJobSelecting::isEnabled(bool)
{
    return true;
}

} // namespace kelp::shell
