// The print tab of the separation methods: the separation print-mode information panel and the
// print update and apply with the separation-adjustment file. GUI thread only.
#pragma once

#include "conditionwindow/ui/AbPropPrintPanel.h"

namespace kelp::conditionwindow {

class AbSpPropPrintPanel : public AbPropPrintPanel {
    Q_OBJECT

public:
    ~AbSpPropPrintPanel() override;

protected:
    AbSpPropPrintPanel(ConditionPropGroup *group, const QString &key, QTabWidget *tabPane,
                       conditions::AbEditableConditionControler *controler);

    std::unique_ptr<conditions::AbPropertyInfoPanel> _createPrintModePanel() override;
    void _processUpdateActionPerformed() override;
    void _processApplyActionPerformed() override;
};

} // namespace kelp::conditionwindow
