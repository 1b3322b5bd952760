/*
 * Lays out the rows in a fixed order: scaling, rotation, then centring. The grid and the row index
 * are reset first, so a repeated layout starts again at row 0.
 */
#include "conditions/ui/AbAppliableImageEditInfoPanel.h"

namespace kelp::conditions {

AbAppliableImageEditInfoPanel::AbAppliableImageEditInfoPanel(
    const QString &key, std::shared_ptr<const settings::AbPropModel> model)
    : AbImageEditInfoPanel(key, std::move(model))
{
}

AbAppliableImageEditInfoPanel::~AbAppliableImageEditInfoPanel() = default;

void AbAppliableImageEditInfoPanel::_layoutComponents()
{
    _resetGrid();
    i_idxRow = 0;
    _layoutScaling();
    _layoutRotation();
    _layoutCentering();
}

} // namespace kelp::conditions
