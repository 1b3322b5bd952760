/*
 * Assembles the tab by adding the separated tabs, then device adjustment, to the base components.
 */
#include "printcondition/ui/ApConditionsPanel.h"

namespace kelp::printcondition {

ApConditionsPanel::ApConditionsPanel(editor::AbJobEditor *editor, const QString &key)
    : AbSpConditionsPanel(editor, key)
{
    _init();
}

// Base components come first because the tabs are put into i_tpBottom.
void ApConditionsPanel::_createComponents()
{
    AbConditionsPanel::_createComponents();
    _createSpTabs();
    _createDeviceAdjustTab();
}

} // namespace kelp::printcondition
