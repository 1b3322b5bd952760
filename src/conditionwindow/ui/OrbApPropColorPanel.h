// The colour tab of the Ap method on the Orb engine. GUI thread only.
#pragma once

#include "conditionwindow/ui/AbSpPropColorPanel.h"

namespace kelp::conditionwindow {

class OrbApPropColorPanel : public AbSpPropColorPanel {
    Q_OBJECT

public:
    OrbApPropColorPanel(ConditionPropGroup *group, const QString &key, QTabWidget *tabPane,
                        conditions::AbEditableConditionControler *controler);
    ~OrbApPropColorPanel() override;
};

} // namespace kelp::conditionwindow
