/*
 * Adds three actions of its own to the common set, creating them before the base's and binding
 * them after the base's.
 */
#include "shell/ui/MainWindowActions.h"

namespace kelp::shell {

MainWindowActions::MainWindowActions(AbMainWindow &mainWindow) : AbMainWindowActions(mainWindow)
{
    _buildAction();
}

void MainWindowActions::_createActions()
{
    _createAction(ACT_SETTINGS);
    _createAction(ACT_OPTION);
    _createAction(ACT_VERSION);
    AbMainWindowActions::_createActions();
}

void MainWindowActions::setEnabler()
{
    AbMainWindowActions::setEnabler();
    // Uses the same keys as _createActions; an action added there needs its key here too.
    for (const char *key : {ACT_SETTINGS, ACT_OPTION, ACT_VERSION})
        _bindAction(QString::fromLatin1(key));
}

} // namespace kelp::shell
