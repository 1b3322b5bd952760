// Makes the command bound to an action key of the main window's action set; null for a key
// that has no command (the action then only sounds the warning).
#pragma once

#include <QtCore/QString>

#include <memory>

namespace kelp::gui {
class IfActionCommand;
}

namespace kelp::shell {

std::shared_ptr<gui::IfActionCommand> createMainWindowCommand(const QString &actionKey);

} // namespace kelp::shell
