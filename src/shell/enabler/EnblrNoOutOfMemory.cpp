#include "shell/enabler/EnblrNoOutOfMemory.h"

namespace kelp::shell {

EnblrNoOutOfMemory &EnblrNoOutOfMemory::getInstance()
{
    static EnblrNoOutOfMemory c_snglThis;
    return c_snglThis;
}

bool EnblrNoOutOfMemory::isEnabled(bool)
{
    return true;
}

} // namespace kelp::shell
