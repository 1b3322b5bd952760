// The application's job list panel: the common panel as it stands. GUI thread; owned by the
// main window's tabbed pane.
#pragma once

#include "shell/ui/AbJobListPanel.h"

namespace kelp::shell {

class JobListPanel final : public AbJobListPanel {
    Q_OBJECT

public:
    JobListPanel(AbMainWindow *mainWindow, const QString &key, QTabWidget *tabPane);
};

} // namespace kelp::shell
