/*
 * Adds the reverse row after the common image-edit rows and builds the panel, unless a subclass
 * asks to do that itself.
 */
#include "conditions/ui/ApAppliableImageEditInfoPanel.h"

namespace kelp::conditions {

ApAppliableImageEditInfoPanel::ApAppliableImageEditInfoPanel(const QString &key, std::shared_ptr<const settings::AbPropModel> model)
    : AbAppliableImageEditInfoPanel(key, std::move(model))
{
    _buildPanel();
}

// Leaves out _buildPanel because a virtual call made here would still reach this class's
// _layoutComponents; the derived constructor has to make the call.
ApAppliableImageEditInfoPanel::ApAppliableImageEditInfoPanel(const QString &key, std::shared_ptr<const settings::AbPropModel> model, NoBuild)
    : AbAppliableImageEditInfoPanel(key, std::move(model))
{
}

ApAppliableImageEditInfoPanel::~ApAppliableImageEditInfoPanel() = default;

void ApAppliableImageEditInfoPanel::_layoutComponents()
{
    AbAppliableImageEditInfoPanel::_layoutComponents();
    _layoutReverse();
}

} // namespace kelp::conditions
