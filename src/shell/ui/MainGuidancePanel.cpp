/*
 * Makes a single guidance pane through the factory and lets it fill the panel without margins.
 */
#include "shell/ui/MainGuidancePanel.h"

#include "gui/ui/GuidancePane.h"
#include "gui/ui/GuidancePaneFactory.h"

#include <QtWidgets/QGridLayout>

namespace kelp::shell {

MainGuidancePanel::MainGuidancePanel(AbMainWindow *mainWindow) : i_mdtrRoot(mainWindow)
{
    // Runs here and not in the base constructor, where virtual calls would not yet reach this
    // class's overrides.
    _buildPanel();
}

void MainGuidancePanel::_createComponents()
{
    i_spnGuide = gui::GuidancePaneFactory::getInstance()->create(QString::fromLatin1(SPN_GUIDE),
                                                                 MAX_LINES, PREFERRED_HEIGHT);
    i_mprCmp.addComponent(i_spnGuide);
}

void MainGuidancePanel::_layoutComponents()
{
    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(i_spnGuide, 0, 0);
}

} // namespace kelp::shell
