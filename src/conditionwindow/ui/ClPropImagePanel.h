// The image tab of the condition window of the Cl method, with that method's image-edit
// information panel. Jobs with paneling or tiling refuse the apply. GUI thread only.
#pragma once

#include "conditionwindow/ui/AbPropImagePanel.h"

namespace kelp::conditionwindow {

class ClPropImagePanel : public AbPropImagePanel {
    Q_OBJECT

public:
    ClPropImagePanel(ConditionPropGroup *group, const QString &key, QTabWidget *tabPane,
                     conditions::AbEditableConditionControler *controler);
    ~ClPropImagePanel() override;

protected:
    std::unique_ptr<conditions::AbPropertyInfoPanel> _createInfoPanel() override;
    bool _isAppliable(const QList<jobmodel::XmlEdit *> &jobs) override;
};

} // namespace kelp::conditionwindow
