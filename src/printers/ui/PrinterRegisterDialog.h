// The register form of the printer dialog: every field editable; OK checks the name first and
// asks whether to register. Modal: the constructor returns once the dialog is closed.
#pragma once

#include "printers/ui/AbPrinterSettingDialog.h"

namespace kelp::printers {

class PrinterRegisterDialog : public AbPrinterSettingDialog {
    Q_OBJECT
public:
    PrinterRegisterDialog(QWidget *owner, std::shared_ptr<settings::PrinterEnv> env);
    ~PrinterRegisterDialog() override;

protected:
    void _processOk() override;
    int _showRegisterConfirmDialog(const QString &name) override;
};

} // namespace kelp::printers
