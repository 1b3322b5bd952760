/*
 * Supplies the image tab with an RpAppliableImageEditInfoPanel by overriding the base class's
 * factory method.
 */
#include "conditionwindow/ui/RpPropImagePanel.h"

#include "conditions/ui/RpAppliableImageEditInfoPanel.h"

#include "jobmodel/XmlEdit.h"

namespace kelp::conditionwindow {

RpPropImagePanel::RpPropImagePanel(ConditionPropGroup *group, const QString &key,
                                   QTabWidget *tabPane,
                                   conditions::AbEditableConditionControler *controler)
    : AbPropImagePanel(group, key, tabPane, controler)
{
    // Called here because a virtual call made during the base constructor would not reach this
    // class's _createInfoPanel.
    _build();
}

RpPropImagePanel::~RpPropImagePanel() = default;

std::unique_ptr<conditions::AbPropertyInfoPanel> RpPropImagePanel::_createInfoPanel()
{
    return std::make_unique<conditions::RpAppliableImageEditInfoPanel>(PNL_INFO, i_propModel);
}

} // namespace kelp::conditionwindow
