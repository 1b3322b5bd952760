#include "shell/enabler/EnblrCloseJobEditor.h"

namespace kelp::shell {

EnblrCloseJobEditor &EnblrCloseJobEditor::getInstance()
{
    static EnblrCloseJobEditor c_snglThis;
    return c_snglThis;
}

bool EnblrCloseJobEditor::isEnabled(bool)
{
    return true;
}

} // namespace kelp::shell
