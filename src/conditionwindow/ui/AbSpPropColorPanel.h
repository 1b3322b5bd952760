// The colour tab of the separation methods: the separation-adjustment information panel, and
// colour matching with the separation-adjustment file name as what moves. GUI thread only.
#pragma once

#include "conditionwindow/ui/AbPropColorPanel.h"

namespace kelp::conditionwindow {

class AbSpPropColorPanel : public AbPropColorPanel {
    Q_OBJECT

public:
    ~AbSpPropColorPanel() override;

protected:
    AbSpPropColorPanel(ConditionPropGroup *group, const QString &key, QTabWidget *tabPane,
                       conditions::AbEditableConditionControler *controler);

    void _createComponents() override;
    void _processUpdateActionPerformed() override;
    void _processApplyActionPerformed(const QList<jobmodel::XmlEdit *> &jobs) override;
};

} // namespace kelp::conditionwindow
