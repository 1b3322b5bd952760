#include "shell/enabler/EnblrNoExecutingJob.h"

namespace kelp::shell {

EnblrNoExecutingJob &EnblrNoExecutingJob::getInstance()
{
    static EnblrNoExecutingJob c_snglThis;
    return c_snglThis;
}

bool EnblrNoExecutingJob::isEnabled(bool)
{
    return true;
}

} // namespace kelp::shell
