// The panel below the main window's tabs that holds its guidance pane ("sp001____": at most 300
// lines, the oldest dropped, 40 pixels high by preference). GUI thread; owned by the main
// window's split pane.
#pragma once

#include "gui/ui/AbMappablePanel.h"

namespace kelp::gui {
class GuidancePane;
}

namespace kelp::shell {

class AbMainWindow;

class MainGuidancePanel final : public gui::AbMappablePanel {
    Q_OBJECT

public:
    static constexpr const char *SPN_GUIDE = "sp001____";
    static constexpr int MAX_LINES = 300;
    static constexpr int PREFERRED_HEIGHT = 40;

    explicit MainGuidancePanel(AbMainWindow *mainWindow);

    gui::GuidancePane *forceGetGuidance() const { return i_spnGuide; }

protected:
    void _createComponents() override;
    void _layoutComponents() override;

private:
    AbMainWindow *i_mdtrRoot;
    gui::GuidancePane *i_spnGuide = nullptr;
};

} // namespace kelp::shell
