// The application's menus: the common ones and the settings menu (options, a separator,
// version), with the bar holding file, settings, edit and job, left to right. GUI thread; owned
// by its main window.
#pragma once

#include "shell/ui/AbMainWindowMenus.h"

namespace kelp::shell {

class MainWindowMenus final : public AbMainWindowMenus {
    Q_OBJECT

public:
    MainWindowMenus(gui::ActionMapper *actions, QWidget *popupParent);

protected:
    void _buildMenuBar() override;
};

} // namespace kelp::shell
