// The USB 2.0 port settings dialog. Modal: the constructor returns once it is closed.
#pragma once

#include "printers/ui/AbSinglePortDialog.h"

namespace kelp::printers {

class PortUsb2Dialog : public AbSinglePortDialog {
    Q_OBJECT
public:
    PortUsb2Dialog(QWidget *owner, std::shared_ptr<settings::PrinterEnv> env);
    ~PortUsb2Dialog() override;
};

} // namespace kelp::printers
