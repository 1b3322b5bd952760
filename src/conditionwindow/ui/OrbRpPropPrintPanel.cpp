/*
 * Extends AbSpPropPrintPanel with one more information panel, added through the
 * _createMethodPanels override.
 */
#include "conditionwindow/ui/OrbRpPropPrintPanel.h"

#include "conditions/ui/RpSeparationSetupInfoPanel.h"

namespace kelp::conditionwindow {

OrbRpPropPrintPanel::OrbRpPropPrintPanel(ConditionPropGroup *group, const QString &key,
                                         QTabWidget *tabPane,
                                         conditions::AbEditableConditionControler *controler)
    : AbSpPropPrintPanel(group, key, tabPane, controler)
{
    // Called here and not left to a base constructor, where virtual calls would not yet reach this
    // class's _createMethodPanels.
    _build();
}

OrbRpPropPrintPanel::~OrbRpPropPrintPanel() = default;

void OrbRpPropPrintPanel::_createMethodPanels()
{
    _addInfoPanel(std::make_unique<conditions::RpSeparationSetupInfoPanel>(
        QStringLiteral("pl___t207"), i_propModel));
}

} // namespace kelp::conditionwindow
