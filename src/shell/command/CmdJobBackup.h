// The job backup command of the main window: asks for the archive in the backup save dialog
// (and before an existing archive is replaced), then writes the selected jobs of the job list
// into it on a worker thread of its own. exec runs on the GUI thread; no state of its own.
#pragma once

#include "gui/IfActionCommand.h"

#include <QtCore/QStringList>

namespace kelp::shell {

class IfMainWindowMediator;

class CmdJobBackup final : public gui::IfActionCommand {
public:
    static constexpr const char *ACTION_KEY = "ac026o134";

    void exec(const std::optional<gui::ComponentEvent> &event) override;

    // The job keys of the active table's selected rows, in row order.
    static QStringList selectedJobKeys(IfMainWindowMediator &mediator);
};

} // namespace kelp::shell
