#include "shell/enabler/EnblrSimultaneouslyEdit.h"

namespace kelp::shell {

EnblrSimultaneouslyEdit &EnblrSimultaneouslyEdit::getInstance()
{
    static EnblrSimultaneouslyEdit c_snglThis;
    return c_snglThis;
}

bool EnblrSimultaneouslyEdit::isEnabled(bool)
{
    return true;
}

} // namespace kelp::shell
