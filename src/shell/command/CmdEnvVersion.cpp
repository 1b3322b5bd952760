/*
 * Opens its dialog by the registered class name, whatever event triggered it.
 */
#include "shell/command/CmdEnvVersion.h"

#include "shell/command/CommandSupport.h"

namespace kelp::shell {

void CmdEnvVersion::exec(const std::optional<gui::ComponentEvent> &)
{
    CommandSupport::showDialog(DIALOG_CLASS);
}

} // namespace kelp::shell
