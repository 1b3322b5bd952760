// The conditions tab of separated jobs ("Ap" and "Rp"): the separation profile table and the
// separated print mode and profile information tabs. GUI thread; owned by the editor's tabbed
// pane.
#pragma once

#include "printcondition/ui/AbConditionsPanel.h"

namespace kelp::printcondition {

class AbSpConditionsPanel : public AbConditionsPanel {
    Q_OBJECT

protected:
    AbSpConditionsPanel(editor::AbJobEditor *editor, const QString &key);
    void _buildTable() override;
    // The separated print mode and profile information tabs.
    void _createSpTabs();
    // The device adjustment tab when the model is adjustable.
    void _createDeviceAdjustTab();
};

} // namespace kelp::printcondition
