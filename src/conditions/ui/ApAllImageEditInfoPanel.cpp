/*
 * Extends the appliable image-edit rows with copies and trimming, passing NoBuild to its base so
 * that the panel is built only here, where this class's _layoutComponents is already in effect.
 */
#include "conditions/ui/ApAllImageEditInfoPanel.h"

namespace kelp::conditions {

ApAllImageEditInfoPanel::ApAllImageEditInfoPanel(const QString &key, std::shared_ptr<const settings::AbPropModel> model)
    : ApAppliableImageEditInfoPanel(key, std::move(model), NoBuild())
{
    _buildPanel();
}

ApAllImageEditInfoPanel::~ApAllImageEditInfoPanel() = default;

void ApAllImageEditInfoPanel::_layoutComponents()
{
    ApAppliableImageEditInfoPanel::_layoutComponents();
    _layoutCopies();
    _layoutTrimming();
}

} // namespace kelp::conditions
