// The print tab of the colour method: the colour print-mode information panel. GUI thread only.
#pragma once

#include "conditionwindow/ui/AbPropPrintPanel.h"

namespace kelp::conditionwindow {

class AbClPropPrintPanel : public AbPropPrintPanel {
    Q_OBJECT

public:
    ~AbClPropPrintPanel() override;

protected:
    AbClPropPrintPanel(ConditionPropGroup *group, const QString &key, QTabWidget *tabPane,
                       conditions::AbEditableConditionControler *controler);

    std::unique_ptr<conditions::AbPropertyInfoPanel> _createPrintModePanel() override;
};

} // namespace kelp::conditionwindow
