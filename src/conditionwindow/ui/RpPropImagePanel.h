// The image tab of the condition window of the Rp method, with that method's image-edit
// information panel. GUI thread only.
#pragma once

#include "conditionwindow/ui/AbPropImagePanel.h"

namespace kelp::conditionwindow {

class RpPropImagePanel : public AbPropImagePanel {
    Q_OBJECT

public:
    RpPropImagePanel(ConditionPropGroup *group, const QString &key, QTabWidget *tabPane,
                     conditions::AbEditableConditionControler *controler);
    ~RpPropImagePanel() override;

protected:
    std::unique_ptr<conditions::AbPropertyInfoPanel> _createInfoPanel() override;

};

} // namespace kelp::conditionwindow
