/*
 * Extends the common menus with a settings menu and then fixes the order of the whole bar.
 */
#include "shell/ui/MainWindowMenus.h"

#include "shell/ui/MainWindowActions.h"

namespace kelp::shell {

MainWindowMenus::MainWindowMenus(gui::ActionMapper *actions, QWidget *popupParent)
    : AbMainWindowMenus(actions, popupParent)
{
    _buildMenu();
}

void MainWindowMenus::_buildMenuBar()
{
    AbMainWindowMenus::_buildMenuBar();
    _createMenu(MainWindowActions::ACT_SETTINGS,
                {QString::fromLatin1(MainWindowActions::ACT_OPTION), QString(),
                 QString::fromLatin1(MainWindowActions::ACT_VERSION)});
    // Comes last because the bar refers to its menus by key, so the base's menus and the settings
    // menu have to be made before it.
    _assembleBar({QString::fromLatin1(MainWindowActions::ACT_FILE),
                  QString::fromLatin1(MainWindowActions::ACT_SETTINGS),
                  QString::fromLatin1(MainWindowActions::ACT_EDIT),
                  QString::fromLatin1(MainWindowActions::ACT_JOB)});
}

} // namespace kelp::shell
