// The file output port settings dialog. Modal: the constructor returns once it is closed.
#pragma once

#include "printers/ui/AbSinglePortDialog.h"

namespace kelp::printers {

class PortFileDialog : public AbSinglePortDialog {
    Q_OBJECT
public:
    PortFileDialog(QWidget *owner, std::shared_ptr<settings::PrinterEnv> env);
    ~PortFileDialog() override;
};

} // namespace kelp::printers
