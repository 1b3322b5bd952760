#include "shell/MainWindowCommandFactory.h"

#include "gui/IfActionCommand.h"

namespace kelp::shell {

std::shared_ptr<gui::IfActionCommand> createMainWindowCommand(const QString &)
{
    return nullptr;
}

} // namespace kelp::shell
