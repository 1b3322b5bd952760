#include "shell/enabler/EnblrNotArranged.h"

namespace kelp::shell {

EnblrNotArranged &EnblrNotArranged::getInstance()
{
    static EnblrNotArranged c_snglThis;
    return c_snglThis;
}

bool EnblrNotArranged::isEnabled(bool)
{
    return true;
}

} // namespace kelp::shell
