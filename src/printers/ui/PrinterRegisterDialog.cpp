/*
 * Opens the shared printer dialog in its register form and puts a name check in front of the base
 * class's OK handling. The record passed in is the one the dialog works on, so the caller compares
 * it afterwards.
 */
#include "printers/ui/PrinterRegisterDialog.h"

#include "foundation/logging/MsgIssue.h"
#include "foundation/logging/MsgLocalizer.h"
#include "settings/ModelControler.h"

#include <QtWidgets/QLineEdit>

namespace kelp::printers {

PrinterRegisterDialog::PrinterRegisterDialog(QWidget *owner,
                                             std::shared_ptr<settings::PrinterEnv> env)
    : AbPrinterSettingDialog(owner, true)
{
    _openDialog(std::any(std::move(env)));
}

PrinterRegisterDialog::~PrinterRegisterDialog() = default;

void PrinterRegisterDialog::_processOk()
{
    QString message;
    // The model controller supplies the reason for a refusal in message. The early return keeps a
    // refused name from reaching the base's OK step.
    if (!i_ctlrModel->checkPrinterName(i_txtName->text(), message)) {
        _warn(message);
        return;
    }
    AbPrinterSettingDialog::_processOk();
}

int PrinterRegisterDialog::_showRegisterConfirmDialog(const QString &name)
{
    return foundation::MsgIssue::infoYesNo(
        this, foundation::MsgLocalizer::getFormatString(QStringLiteral("CJ1_ENV004_SET_MODEL2"), {name}));
}

} // namespace kelp::printers
