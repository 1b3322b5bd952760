/*
 * Takes its behaviour from AbSpPropPrintPanel and adds only the call to _build, made once the base
 * class part is complete.
 */
#include "conditionwindow/ui/OrbApPropPrintPanel.h"

namespace kelp::conditionwindow {

OrbApPropPrintPanel::OrbApPropPrintPanel(ConditionPropGroup *group, const QString &key,
                                         QTabWidget *tabPane,
                                         conditions::AbEditableConditionControler *controler)
    : AbSpPropPrintPanel(group, key, tabPane, controler)
{
    _build();
}

OrbApPropPrintPanel::~OrbApPropPrintPanel() = default;

} // namespace kelp::conditionwindow
