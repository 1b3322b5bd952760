/*
 * Plugs this method's image-edit information panel into the shared image tab.
 */
#include "conditionwindow/ui/ApPropImagePanel.h"

#include "conditions/ui/ApAppliableImageEditInfoPanel.h"

#include "jobmodel/XmlEdit.h"

namespace kelp::conditionwindow {

ApPropImagePanel::ApPropImagePanel(ConditionPropGroup *group, const QString &key,
                                   QTabWidget *tabPane,
                                   conditions::AbEditableConditionControler *controler)
    : AbPropImagePanel(group, key, tabPane, controler)
{
    // Called from this body because a virtual call made during the base constructor would not
    // reach the _createInfoPanel override below.
    _build();
}

ApPropImagePanel::~ApPropImagePanel() = default;

std::unique_ptr<conditions::AbPropertyInfoPanel> ApPropImagePanel::_createInfoPanel()
{
    return std::make_unique<conditions::ApAppliableImageEditInfoPanel>(PNL_INFO, i_propModel);
}

} // namespace kelp::conditionwindow
