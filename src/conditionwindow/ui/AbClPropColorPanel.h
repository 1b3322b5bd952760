// The colour tab of the colour method: colour matching and colour-adjustment information
// panels. GUI thread only.
#pragma once

#include "conditionwindow/ui/AbPropColorPanel.h"

namespace kelp::conditionwindow {

class AbClPropColorPanel : public AbPropColorPanel {
    Q_OBJECT

public:
    ~AbClPropColorPanel() override;

protected:
    AbClPropColorPanel(ConditionPropGroup *group, const QString &key, QTabWidget *tabPane,
                       conditions::AbEditableConditionControler *controler);

    void _createComponents() override;
};

} // namespace kelp::conditionwindow
