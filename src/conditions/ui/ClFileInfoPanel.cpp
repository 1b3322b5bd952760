/*
 * Takes its rows entirely from the base class and adds only the build call.
 */
#include "conditions/ui/ClFileInfoPanel.h"

namespace kelp::conditions {

ClFileInfoPanel::ClFileInfoPanel(const QString &key, std::shared_ptr<const settings::AbPropModel> model)
    : AbFileInfoPanel(key, std::move(model))
{
    _buildPanel();
}

} // namespace kelp::conditions
