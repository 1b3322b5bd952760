// The IEEE 1284 parallel port settings dialog. Modal: the constructor returns once it is closed.
#pragma once

#include "printers/ui/AbSinglePortDialog.h"

namespace kelp::printers {

class Port1284Dialog : public AbSinglePortDialog {
    Q_OBJECT
public:
    Port1284Dialog(QWidget *owner, std::shared_ptr<settings::PrinterEnv> env);
    ~Port1284Dialog() override;
};

} // namespace kelp::printers
