// The colour tab of the Rp method on the Orb engine. GUI thread only.
#pragma once

#include "conditionwindow/ui/AbSpPropColorPanel.h"

namespace kelp::conditionwindow {

class OrbRpPropColorPanel : public AbSpPropColorPanel {
    Q_OBJECT

public:
    OrbRpPropColorPanel(ConditionPropGroup *group, const QString &key, QTabWidget *tabPane,
                        conditions::AbEditableConditionControler *controler);
    ~OrbRpPropColorPanel() override;
};

} // namespace kelp::conditionwindow
