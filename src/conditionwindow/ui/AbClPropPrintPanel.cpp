/*
 * Supplies the print tab of AbPropPrintPanel with the colour method's print-mode panel through one
 * overridden factory method.
 */
#include "conditionwindow/ui/AbClPropPrintPanel.h"

#include "conditions/AbEditableConditionControler.h"
#include "conditions/ui/ClPrintModeInfoPanel.h"

namespace kelp::conditionwindow {

AbClPropPrintPanel::AbClPropPrintPanel(ConditionPropGroup *group, const QString &key,
                                       QTabWidget *tabPane,
                                       conditions::AbEditableConditionControler *controler)
    : AbPropPrintPanel(group, key, tabPane, controler)
{
}

AbClPropPrintPanel::~AbClPropPrintPanel() = default;

std::unique_ptr<conditions::AbPropertyInfoPanel> AbClPropPrintPanel::_createPrintModePanel()
{
    // The printer number is read from the controller at this moment, so i_ctlrCnd must be set
    // beforehand. The caller owns the returned panel.
    return std::make_unique<conditions::ClPrintModeInfoPanel>(
        QStringLiteral("pl___p000"), i_ctlrCnd->getPrinterNo(), i_propModel);
}

} // namespace kelp::conditionwindow
