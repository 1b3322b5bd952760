#include "shell/enabler/EnblrSupportComposition.h"

namespace kelp::shell {

EnblrSupportComposition &EnblrSupportComposition::getInstance()
{
    static EnblrSupportComposition c_snglThis;
    return c_snglThis;
}

bool EnblrSupportComposition::isEnabled(bool)
{
    return true;
}

} // namespace kelp::shell
