#include "shell/enabler/EnblrEditableTable.h"

namespace kelp::shell {

EnblrEditableTable &EnblrEditableTable::getInstance()
{
    static EnblrEditableTable c_snglThis;
    return c_snglThis;
}

bool EnblrEditableTable::isEnabled(bool)
{
    return true;
}

} // namespace kelp::shell
