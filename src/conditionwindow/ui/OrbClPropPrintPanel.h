// The print tab of the colour method on the Orb engine: the print update and apply with the
// colour-adjust, replacement and special-colour files and settings. GUI thread only.
#pragma once

#include "conditionwindow/ui/AbClPropPrintPanel.h"

namespace kelp::conditionwindow {

class OrbClPropPrintPanel : public AbClPropPrintPanel {
    Q_OBJECT

public:
    OrbClPropPrintPanel(ConditionPropGroup *group, const QString &key, QTabWidget *tabPane,
                        conditions::AbEditableConditionControler *controler);
    ~OrbClPropPrintPanel() override;

protected:
    void _processUpdateActionPerformed() override;
    void _processApplyActionPerformed() override;
};

} // namespace kelp::conditionwindow
