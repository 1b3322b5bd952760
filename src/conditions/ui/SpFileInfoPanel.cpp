/*
 * Builds the base file panel as it is, adding no rows or values.
 */
#include "conditions/ui/SpFileInfoPanel.h"

namespace kelp::conditions {

SpFileInfoPanel::SpFileInfoPanel(const QString &key, std::shared_ptr<const settings::AbPropModel> model)
    : AbFileInfoPanel(key, std::move(model))
{
    _buildPanel();
}

} // namespace kelp::conditions
