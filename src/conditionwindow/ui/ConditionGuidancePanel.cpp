/*
 * Wraps a single guidance pane in a mappable panel, so that the window can fetch it and show
 * messages in it.
 */
#include "conditionwindow/ui/ConditionGuidancePanel.h"

#include "gui/ui/GuidancePane.h"
#include "gui/ui/GuidancePaneFactory.h"

#include <QtWidgets/QGridLayout>

namespace kelp::conditionwindow {

ConditionGuidancePanel::ConditionGuidancePanel(AbConditionWindowFrame *window, const QString &key)
    : gui::AbMappablePanel(key), i_mdtrRoot(window)
{
    _buildPanel();
}

ConditionGuidancePanel::~ConditionGuidancePanel() = default;

void ConditionGuidancePanel::_createComponents()
{
    i_pneGuide = gui::GuidancePaneFactory::getInstance()->create(SPN_GUIDE, 100, 40);
    i_mprCmp.addComponent(i_pneGuide);
}

void ConditionGuidancePanel::_layoutComponents()
{
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    // Needs the pane that _createComponents made, so the components must exist before the layout
    // runs; zero margins let it fill the panel.
    grid->addWidget(i_pneGuide, 0, 0);
}

} // namespace kelp::conditionwindow
