/*
 * Hands DIALOG_CLASS to the shared dialog opener; the triggering event is ignored.
 */
#include "shell/command/CmdEnvOption.h"

#include "shell/command/CommandSupport.h"

namespace kelp::shell {

void CmdEnvOption::exec(const std::optional<gui::ComponentEvent> &)
{
    CommandSupport::showDialog(DIALOG_CLASS);
}

} // namespace kelp::shell
