// The condition window's guidance pane, where its own and its controller's messages appear.
// GUI thread only; owned by the window.
#pragma once

#include "gui/ui/AbMappablePanel.h"

namespace kelp::gui {
class GuidancePane;
}

namespace kelp::conditionwindow {

class AbConditionWindowFrame;

class ConditionGuidancePanel : public gui::AbMappablePanel {
    Q_OBJECT

public:
    static inline const QString SPN_GUIDE = QStringLiteral("sp200____");

    ConditionGuidancePanel(AbConditionWindowFrame *window, const QString &key);
    ~ConditionGuidancePanel() override;

    gui::GuidancePane *forceGetGuidance() const { return i_pneGuide; }

protected:
    void _createComponents() override;
    void _layoutComponents() override;

private:
    AbConditionWindowFrame *i_mdtrRoot;
    gui::GuidancePane *i_pneGuide = nullptr;
};

} // namespace kelp::conditionwindow
