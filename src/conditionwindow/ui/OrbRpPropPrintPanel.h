// The print tab of the RIP-separated method on the Orb engine: adds the separation-setup
// information panel. GUI thread only.
#pragma once

#include "conditionwindow/ui/AbSpPropPrintPanel.h"

namespace kelp::conditionwindow {

class OrbRpPropPrintPanel : public AbSpPropPrintPanel {
    Q_OBJECT

public:
    OrbRpPropPrintPanel(ConditionPropGroup *group, const QString &key, QTabWidget *tabPane,
                        conditions::AbEditableConditionControler *controler);
    ~OrbRpPropPrintPanel() override;

protected:
    void _createMethodPanels() override;
};

} // namespace kelp::conditionwindow
