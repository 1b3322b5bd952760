/*
 * Adds the reverse row below the common image-edit rows. Of its two constructors one builds the
 * panel at once, and the other leaves that to a subclass.
 */
#include "conditions/ui/RpAppliableImageEditInfoPanel.h"

namespace kelp::conditions {

RpAppliableImageEditInfoPanel::RpAppliableImageEditInfoPanel(const QString &key, std::shared_ptr<const settings::AbPropModel> model)
    : AbAppliableImageEditInfoPanel(key, std::move(model))
{
    // While this constructor runs, virtual calls stop at this class, so a subclass's rows would be
    // left out.
    _buildPanel();
}

RpAppliableImageEditInfoPanel::RpAppliableImageEditInfoPanel(const QString &key, std::shared_ptr<const settings::AbPropModel> model, NoBuild)
    : AbAppliableImageEditInfoPanel(key, std::move(model))
{
}

RpAppliableImageEditInfoPanel::~RpAppliableImageEditInfoPanel() = default;

void RpAppliableImageEditInfoPanel::_layoutComponents()
{
    AbAppliableImageEditInfoPanel::_layoutComponents();
    _layoutReverse();
}

} // namespace kelp::conditions
