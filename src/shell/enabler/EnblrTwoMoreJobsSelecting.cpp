#include "shell/enabler/EnblrTwoMoreJobsSelecting.h"

namespace kelp::shell {

EnblrTwoMoreJobsSelecting &EnblrTwoMoreJobsSelecting::getInstance()
{
    static EnblrTwoMoreJobsSelecting c_snglThis;
    return c_snglThis;
}

bool EnblrTwoMoreJobsSelecting::isEnabled(bool)
{
    return true;
}

} // namespace kelp::shell
