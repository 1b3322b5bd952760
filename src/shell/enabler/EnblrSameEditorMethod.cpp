#include "shell/enabler/EnblrSameEditorMethod.h"

namespace kelp::shell {

EnblrSameEditorMethod &EnblrSameEditorMethod::getInstance()
{
    static EnblrSameEditorMethod c_snglThis;
    return c_snglThis;
}

bool EnblrSameEditorMethod::isEnabled(bool)
{
    return true;
}

} // namespace kelp::shell
