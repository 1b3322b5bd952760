#include "shell/enabler/EnblrOneMoreJobsSelecting.h"

namespace kelp::shell {

EnblrOneMoreJobsSelecting &EnblrOneMoreJobsSelecting::getInstance()
{
    static EnblrOneMoreJobsSelecting c_snglThis;
    return c_snglThis;
}

bool EnblrOneMoreJobsSelecting::isEnabled(bool)
{
    return true;
}

} // namespace kelp::shell
