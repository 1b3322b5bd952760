#include "shell/MainWindowCommandFactory.h"

#include "shell/command/CmdEditSelAll.h"
#include "shell/command/CmdEditUnselAll.h"
#include "shell/command/CmdEnvOption.h"
#include "shell/command/CmdEnvVersion.h"
#include "shell/command/CmdFileExit.h"
#include "shell/command/CmdFileOpen.h"
#include "shell/command/CmdJobComposite.h"
#include "shell/command/CmdJobDelAll.h"
#include "shell/command/CmdJobDelRip.h"
#include "shell/command/CmdJobDup.h"
#include "shell/command/CmdJobEdit.h"
#include "shell/command/CmdJobPowerOff.h"
#include "shell/command/CmdJobPrn.h"
#include "shell/command/CmdJobProp.h"
#include "shell/command/CmdJobRIP.h"
#include "shell/command/CmdJobRIP_Prn.h"
#include "shell/command/CmdJobRIPnPrn.h"
#include "shell/command/CmdJobStop.h"
#include "shell/command/CmdJobUngroup.h"

#include "gui/IfActionCommand.h"

#include <functional>
#include <utility>

namespace kelp::shell {

namespace {

using CommandMaker = std::function<std::shared_ptr<gui::IfActionCommand>()>;

template <class T> std::pair<const char *, CommandMaker> commandOf(const char *key)
{
    return {key, [] { return std::make_shared<T>(); }};
}

} // namespace

std::shared_ptr<gui::IfActionCommand> createMainWindowCommand(const QString &actionKey)
{
    // Action key -> command class; one new command per binding.
    static const std::pair<const char *, CommandMaker> c_oCommand_a[] = {
        commandOf<CmdFileOpen>("ac000o102"),
        commandOf<CmdFileExit>("ac001o103"),
        commandOf<CmdEditSelAll>("ac003o109"),
        commandOf<CmdEditUnselAll>("ac004o110"),
        commandOf<CmdJobProp>("ac005o122"),
        commandOf<CmdJobEdit>("ac006o129"),
        commandOf<CmdJobDelRip>("ac008o108"),
        commandOf<CmdJobDelAll>("ac009o107"),
        commandOf<CmdJobRIPnPrn>("ac010o118"),
        commandOf<CmdJobRIP_Prn>("ac011o119"),
        commandOf<CmdJobRIP>("ac012o117"),
        commandOf<CmdJobPrn>("ac013o120"),
        commandOf<CmdJobComposite>("ac015o115"),
        commandOf<CmdJobUngroup>("ac016o116"),
        commandOf<CmdEnvOption>("ac023o128"),
        commandOf<CmdJobStop>("ac024o114"),
        commandOf<CmdJobDup>("ac025o105"),
        commandOf<CmdEnvVersion>("ac028o136"),
        commandOf<CmdJobPowerOff>("ac029o137"),
    };
    for (const auto &[key, make] : c_oCommand_a)
        if (actionKey == QLatin1String(key))
            return make();
    return nullptr;
}

} // namespace kelp::shell
