// The IEEE 1394 port settings dialog. Modal: the constructor returns once it is closed.
#pragma once

#include "printers/ui/AbSinglePortDialog.h"

namespace kelp::printers {

class Port1394Dialog : public AbSinglePortDialog {
    Q_OBJECT
public:
    Port1394Dialog(QWidget *owner, std::shared_ptr<settings::PrinterEnv> env);
    ~Port1394Dialog() override;
};

} // namespace kelp::printers
