/*
 * Extends the colour tab of AbPropColorPanel with a matching panel and a colour-adjustment panel,
 * both reading the same i_propModel.
 */
#include "conditionwindow/ui/AbClPropColorPanel.h"

#include "conditions/ui/ClColorAdjustInfoPanel.h"
#include "conditions/ui/MatchingInfoPanel.h"

namespace kelp::conditionwindow {

AbClPropColorPanel::AbClPropColorPanel(ConditionPropGroup *group, const QString &key,
                                       QTabWidget *tabPane,
                                       conditions::AbEditableConditionControler *controler)
    : AbPropColorPanel(group, key, tabPane, controler)
{
}

AbClPropColorPanel::~AbClPropColorPanel() = default;

void AbClPropColorPanel::_createComponents()
{
    // The base creates its components first; the two panels then follow in the order added. Each
    // is handed over as a unique_ptr, so this class keeps no pointer to them.
    AbPropColorPanel::_createComponents();
    _addInfoPanel(
        std::make_unique<conditions::MatchingInfoPanel>(QStringLiteral("pl___p101"), i_propModel));
    _addInfoPanel(std::make_unique<conditions::ClColorAdjustInfoPanel>(QStringLiteral("pl___p400"),
                                                                       i_propModel));
}

} // namespace kelp::conditionwindow
