/*
 * Adds the cut line after the common image-edit rows and builds the panel, unless a subclass takes
 * over the build.
 */
#include "conditions/ui/ClAppliableImageEditInfoPanel.h"

namespace kelp::conditions {

ClAppliableImageEditInfoPanel::ClAppliableImageEditInfoPanel(const QString &key, std::shared_ptr<const settings::AbPropModel> model)
    : AbAppliableImageEditInfoPanel(key, std::move(model))
{
    _buildPanel();
}

// The caller must run _buildPanel in its own constructor; done here, the build would use this
// class's _layoutComponents and miss the subclass's rows.
ClAppliableImageEditInfoPanel::ClAppliableImageEditInfoPanel(const QString &key, std::shared_ptr<const settings::AbPropModel> model, NoBuild)
    : AbAppliableImageEditInfoPanel(key, std::move(model))
{
}

ClAppliableImageEditInfoPanel::~ClAppliableImageEditInfoPanel() = default;

void ClAppliableImageEditInfoPanel::_layoutComponents()
{
    AbAppliableImageEditInfoPanel::_layoutComponents();
    _layoutCutline();
}

} // namespace kelp::conditions
