// The USB-to-parallel port settings dialog. Modal: the constructor returns once it is closed.
#pragma once

#include "printers/ui/AbSinglePortDialog.h"

namespace kelp::printers {

class PortUsbParaDialog : public AbSinglePortDialog {
    Q_OBJECT
public:
    PortUsbParaDialog(QWidget *owner, std::shared_ptr<settings::PrinterEnv> env);
    ~PortUsbParaDialog() override;
};

} // namespace kelp::printers
