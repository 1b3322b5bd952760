#include "shell/enabler/EnblrSinglePrint.h"

namespace kelp::shell {

EnblrSinglePrint &EnblrSinglePrint::getInstance()
{
    static EnblrSinglePrint c_snglThis;
    return c_snglThis;
}

bool EnblrSinglePrint::isEnabled(bool)
{
    return true;
}

} // namespace kelp::shell
