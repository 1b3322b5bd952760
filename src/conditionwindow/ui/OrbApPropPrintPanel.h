// The print tab of the application-separated method on the Orb engine. GUI thread only.
#pragma once

#include "conditionwindow/ui/AbSpPropPrintPanel.h"

namespace kelp::conditionwindow {

class OrbApPropPrintPanel : public AbSpPropPrintPanel {
    Q_OBJECT

public:
    OrbApPropPrintPanel(ConditionPropGroup *group, const QString &key, QTabWidget *tabPane,
                        conditions::AbEditableConditionControler *controler);
    ~OrbApPropPrintPanel() override;
};

} // namespace kelp::conditionwindow
