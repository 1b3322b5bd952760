/*
 * Turns an action key into a new command object by looking it up in a fixed table that pairs each
 * key with a function building one command class. The lookup walks the table and calls the
 * matching function, so a command is constructed only when its key is asked for, and the caller
 * shares no instance with earlier calls.
 */
#include "shell/MainWindowCommandFactory.h"

#include "shell/command/CmdEditSelAll.h"
#include "shell/command/CmdEditUnselAll.h"
#include "shell/command/CmdEnvOption.h"
#include "shell/command/CmdEnvVersion.h"
#include "shell/command/CmdFileExit.h"
#include "shell/command/CmdFileOpen.h"
#include "shell/command/CmdFileRestore.h"
#include "shell/command/CmdJobBackup.h"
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

namespace kelp::shell {

namespace {
namespace commandfactory {

// Each instantiation has the same signature whatever the command class, which lets its address sit
// in the table. The class must be default-constructible and convert to IfActionCommand.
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
    {"ac000o102", &make<CmdFileOpen>},     {"ac001o103", &make<CmdFileExit>},
    {"ac003o109", &make<CmdEditSelAll>},   {"ac004o110", &make<CmdEditUnselAll>},
    {"ac005o122", &make<CmdJobProp>},      {"ac006o129", &make<CmdJobEdit>},
    {"ac008o108", &make<CmdJobDelRip>},    {"ac009o107", &make<CmdJobDelAll>},
    {"ac010o118", &make<CmdJobRIPnPrn>},   {"ac011o119", &make<CmdJobRIP_Prn>},
    {"ac012o117", &make<CmdJobRIP>},       {"ac013o120", &make<CmdJobPrn>},
    {"ac015o115", &make<CmdJobComposite>}, {"ac016o116", &make<CmdJobUngroup>},
    {"ac023o128", &make<CmdEnvOption>},    {"ac024o114", &make<CmdJobStop>},
    {"ac025o105", &make<CmdJobDup>},       {"ac028o136", &make<CmdEnvVersion>},
    {"ac026o134", &make<CmdJobBackup>},    {"ac027o135", &make<CmdFileRestore>},
    {"ac029o137", &make<CmdJobPowerOff>},
};

} // namespace commandfactory
} // namespace

std::shared_ptr<gui::IfActionCommand> createMainWindowCommand(const QString &actionKey)
{
    // The rows are not in key order (ac028o136 stands before ac026o134), so the scan is linear; a
    // binary search would miss keys. The match is exact and case-sensitive: "ac024o114" gives a
    // CmdJobStop.
    for (const commandfactory::Entry &entry : commandfactory::c_aCommand)
        if (actionKey == QLatin1String(entry.sKey))
            return entry.fMake();
    return nullptr;
}

} // namespace kelp::shell
