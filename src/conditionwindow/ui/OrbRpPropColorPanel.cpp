/*
 * Takes its behaviour from AbSpPropColorPanel and adds only the call to _build, made once the base
 * class part is complete.
 */
#include "conditionwindow/ui/OrbRpPropColorPanel.h"

namespace kelp::conditionwindow {

OrbRpPropColorPanel::OrbRpPropColorPanel(ConditionPropGroup *group, const QString &key,
                                         QTabWidget *tabPane,
                                         conditions::AbEditableConditionControler *controler)
    : AbSpPropColorPanel(group, key, tabPane, controler)
{
    _build();
}

OrbRpPropColorPanel::~OrbRpPropColorPanel() = default;

} // namespace kelp::conditionwindow
