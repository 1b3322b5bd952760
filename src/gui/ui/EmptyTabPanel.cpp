/*
 * Provides a tab page that adds no widgets of its own: both constructors run _buildPanel, and the
 * creation and layout overrides are empty.
 */
#include "gui/ui/EmptyTabPanel.h"

namespace kelp::gui {

EmptyTabPanel::EmptyTabPanel(const QString &key, QTabWidget *tabPane) : AbTabablePanel(key, tabPane)
{
    _buildPanel();
}

EmptyTabPanel::EmptyTabPanel(const QString &key) : AbTabablePanel(key)
{
    _buildPanel();
}

EmptyTabPanel::~EmptyTabPanel() = default;

void EmptyTabPanel::_layoutComponents() {}

void EmptyTabPanel::_createComponents() {}

} // namespace kelp::gui
