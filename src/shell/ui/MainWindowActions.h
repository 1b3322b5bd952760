// The application's action set: the settings menu with the options and version actions first,
// then the common actions. GUI thread; owned by its main window.
#pragma once

#include "shell/ui/AbMainWindowActions.h"

namespace kelp::shell {

class MainWindowActions final : public AbMainWindowActions {
    Q_OBJECT

public:
    static constexpr const char *ACT_SETTINGS = "ac___o123";
    static constexpr const char *ACT_OPTION = "ac023o128";
    static constexpr const char *ACT_VERSION = "ac028o136";

    explicit MainWindowActions(AbMainWindow &mainWindow);

    void setEnabler() override;

protected:
    void _createActions() override;
};

} // namespace kelp::shell
