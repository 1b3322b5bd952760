#include "shell/enabler/EnblrSupportPowerOff.h"

namespace kelp::shell {

EnblrSupportPowerOff &EnblrSupportPowerOff::getInstance()
{
    static EnblrSupportPowerOff c_snglThis;
    return c_snglThis;
}

bool EnblrSupportPowerOff::isEnabled(bool)
{
    return true;
}

} // namespace kelp::shell
