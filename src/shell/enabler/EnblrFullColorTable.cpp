#include "shell/enabler/EnblrFullColorTable.h"

namespace kelp::shell {

EnblrFullColorTable &EnblrFullColorTable::getInstance()
{
    static EnblrFullColorTable c_snglThis;
    return c_snglThis;
}

bool EnblrFullColorTable::isEnabled(bool)
{
    return true;
}

} // namespace kelp::shell
