// Makes each printer's status panel for its status controller and brings it forward in the
// main window. The printer windows' start-up installs it into the status controllers.
#pragma once

#include "settings/PrnStatControler.h"

namespace kelp::printers {

class StatusViewMaker final : public settings::IfStatusViewMaker {
public:
    // The process-wide maker the start-up installs.
    static StatusViewMaker &getInstance();

    QWidget *createStatusView(settings::PrnStatControler &controler) override;
    void showMediaStatusView(settings::PrnStatControler &controler, QWidget *view) override;
};

} // namespace kelp::printers
