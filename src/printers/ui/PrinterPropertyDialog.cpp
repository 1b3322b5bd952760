/*
 * Opens the shared printer dialog on an existing printer's record and supplies the question asked
 * at OK. The false given to the base selects this form; the register dialog passes true.
 */
#include "printers/ui/PrinterPropertyDialog.h"

#include "foundation/logging/MsgIssue.h"
#include "foundation/logging/MsgLocalizer.h"

namespace kelp::printers {

PrinterPropertyDialog::PrinterPropertyDialog(QWidget *owner,
                                             std::shared_ptr<settings::PrinterEnv> env)
    : AbPrinterSettingDialog(owner, false)
{
    // Opened here and not in the base constructor, because only from this body do virtual calls
    // reach this class's _showRegisterConfirmDialog().
    _openDialog(std::any(std::move(env)));
}

PrinterPropertyDialog::~PrinterPropertyDialog() = default;

int PrinterPropertyDialog::_showRegisterConfirmDialog(const QString &name)
{
    using foundation::MsgLocalizer;
    return foundation::MsgIssue::infoYesNo(
        this, foundation::MsgIssue::concat(
                  MsgLocalizer::getFormatString(QStringLiteral("IJ1_MSC006_CHANGE"), {name}),
                  MsgLocalizer::getString(QStringLiteral("CJ0_MSC003_OK"))));
}

} // namespace kelp::printers
