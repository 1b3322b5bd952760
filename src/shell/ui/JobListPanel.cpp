/*
 * Adds only the _buildPanel() call to the common job list panel.
 */
#include "shell/ui/JobListPanel.h"

namespace kelp::shell {

JobListPanel::JobListPanel(AbMainWindow *mainWindow, const QString &key, QTabWidget *tabPane)
    : AbJobListPanel(mainWindow, key, tabPane)
{
    _buildPanel();
}

} // namespace kelp::shell
