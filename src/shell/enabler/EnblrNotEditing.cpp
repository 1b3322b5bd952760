#include "shell/enabler/EnblrNotEditing.h"

namespace kelp::shell {

EnblrNotEditing &EnblrNotEditing::getInstance()
{
    static EnblrNotEditing c_snglThis;
    return c_snglThis;
}

bool EnblrNotEditing::isEnabled(bool)
{
    return true;
}

} // namespace kelp::shell
