#include "shell/enabler/EnblrSamePrinterSelecting.h"

namespace kelp::shell {

EnblrSamePrinterSelecting &EnblrSamePrinterSelecting::getInstance()
{
    static EnblrSamePrinterSelecting c_snglThis;
    return c_snglThis;
}

bool EnblrSamePrinterSelecting::isEnabled(bool)
{
    return true;
}

} // namespace kelp::shell
