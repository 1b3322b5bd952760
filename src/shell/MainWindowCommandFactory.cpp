#include "shell/MainWindowCommandFactory.h"

#include "shell/command/CmdFileRestore.h"
#include "shell/command/CmdJobBackup.h"

#include "gui/IfActionCommand.h"

namespace kelp::shell {

namespace {
namespace commandfactory {

template <class Command> std::shared_ptr<gui::IfActionCommand> make()
{
    return std::make_shared<Command>();
}

struct Entry {
    const char *sKey;
    std::shared_ptr<gui::IfActionCommand> (*fMake)();
};

// The action keys of the main window's action set and their commands.
constexpr Entry c_aCommand[] = {
    {"ac026o134", &make<CmdJobBackup>},
    {"ac027o135", &make<CmdFileRestore>},
};

} // namespace commandfactory
} // namespace

std::shared_ptr<gui::IfActionCommand> createMainWindowCommand(const QString &actionKey)
{
    for (const commandfactory::Entry &entry : commandfactory::c_aCommand)
        if (actionKey == QLatin1String(entry.sKey))
            return entry.fMake();
    return nullptr;
}

} // namespace kelp::shell
