/*
 * Takes its behaviour from AbSpPropColorPanel and adds only the call to _build, made once the base
 * class part is complete.
 */
#include "conditionwindow/ui/OrbApPropColorPanel.h"

namespace kelp::conditionwindow {

OrbApPropColorPanel::OrbApPropColorPanel(ConditionPropGroup *group, const QString &key,
                                         QTabWidget *tabPane,
                                         conditions::AbEditableConditionControler *controler)
    : AbSpPropColorPanel(group, key, tabPane, controler)
{
    _build();
}

OrbApPropColorPanel::~OrbApPropColorPanel() = default;

} // namespace kelp::conditionwindow
