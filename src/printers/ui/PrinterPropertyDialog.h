// The property form of the printer dialog for a registered printer: model and name fixed; OK
// asks whether to change the printer. Modal: the constructor returns once the dialog is closed.
#pragma once

#include "printers/ui/AbPrinterSettingDialog.h"

namespace kelp::printers {

class PrinterPropertyDialog : public AbPrinterSettingDialog {
    Q_OBJECT
public:
    PrinterPropertyDialog(QWidget *owner, std::shared_ptr<settings::PrinterEnv> env);
    ~PrinterPropertyDialog() override;

protected:
    int _showRegisterConfirmDialog(const QString &name) override;
};

} // namespace kelp::printers
