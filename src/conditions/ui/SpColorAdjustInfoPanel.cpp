/*
 * Shows the name of the separation adjustment file from the edit parameters, which must be set
 * before _dispProperty runs, as it reads them unchecked.
 */
#include "conditions/ui/SpColorAdjustInfoPanel.h"

#include "jobmodel/XmlEdit.h"

namespace kelp::conditions {

SpColorAdjustInfoPanel::SpColorAdjustInfoPanel(const QString &key, std::shared_ptr<const settings::AbPropModel> model)
    : AbColorAdjustInfoPanel(key, std::move(model))
{
    _buildPanel();
}

void SpColorAdjustInfoPanel::_dispProperty()
{
    _dispPresetName(i_prmEdit->getSeparationAdjustFile());
}

} // namespace kelp::conditions
