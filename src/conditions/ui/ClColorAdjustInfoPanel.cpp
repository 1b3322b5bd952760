/*
 * Hands the colour adjustment file of the edit document to the base for display; _dispProperty
 * dereferences i_prmEdit, so that document must be set first.
 */
#include "conditions/ui/ClColorAdjustInfoPanel.h"

#include "jobmodel/XmlEdit.h"

namespace kelp::conditions {

ClColorAdjustInfoPanel::ClColorAdjustInfoPanel(const QString &key, std::shared_ptr<const settings::AbPropModel> model)
    : AbColorAdjustInfoPanel(key, std::move(model))
{
    _buildPanel();
}

void ClColorAdjustInfoPanel::_dispProperty()
{
    _dispPresetName(i_prmEdit->getColorAdjustFile());
}

} // namespace kelp::conditions
