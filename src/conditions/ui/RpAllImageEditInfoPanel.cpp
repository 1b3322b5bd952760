/*
 * Adds the copies and trimming rows below those of the appliable panel by extending its layout
 * step.
 */
#include "conditions/ui/RpAllImageEditInfoPanel.h"

namespace kelp::conditions {

RpAllImageEditInfoPanel::RpAllImageEditInfoPanel(const QString &key, std::shared_ptr<const settings::AbPropModel> model)
    : RpAppliableImageEditInfoPanel(key, std::move(model), NoBuild())
{
    // NoBuild kept the base constructor from building, so the one build happens here, with this
    // class's _layoutComponents in force.
    _buildPanel();
}

RpAllImageEditInfoPanel::~RpAllImageEditInfoPanel() = default;

void RpAllImageEditInfoPanel::_layoutComponents()
{
    RpAppliableImageEditInfoPanel::_layoutComponents();
    _layoutCopies();
    _layoutTrimming();
}

} // namespace kelp::conditions
