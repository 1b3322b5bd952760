#include "shell/enabler/EnblrCompositableJob.h"

namespace kelp::shell {

EnblrCompositableJob &EnblrCompositableJob::getInstance()
{
    static EnblrCompositableJob c_snglThis;
    return c_snglThis;
}

bool EnblrCompositableJob::isEnabled(bool)
{
    return true;
}

} // namespace kelp::shell
