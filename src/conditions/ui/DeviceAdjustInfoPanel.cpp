/*
 * Shows one labelled row holding the device adjustment set, which is read from the print
 * parameters again at each forceDisp().
 */
#include "conditions/ui/DeviceAdjustInfoPanel.h"

#include "jobmodel/XmlPrint.h"

namespace kelp::conditions {

DeviceAdjustInfoPanel::DeviceAdjustInfoPanel(const QString &key, std::shared_ptr<const settings::AbPropModel> model)
    : AbPropertyInfoPanel(key, std::move(model))
{
    _buildPanel();
}

DeviceAdjustInfoPanel::~DeviceAdjustInfoPanel() = default;

void DeviceAdjustInfoPanel::forceDisp()
{
    // _dispProperty() dereferences the document unchecked, so with none handed in the panel is
    // cleared instead.
    if (!i_oDocument)
        _clear();
    else
        _dispProperty();
}

void DeviceAdjustInfoPanel::_createComponents()
{
    _createLabel(QStringLiteral("lb___p401"));
    // _layoutComponents() and _dispProperty() find the field by this name, so a change here must
    // be made there too.
    _createText(QStringLiteral("xf____adj"));
}

void DeviceAdjustInfoPanel::_layoutComponents()
{
    _resetGrid();
    _placeRow(0, QStringLiteral("lb___p401"), QStringLiteral("xf____adj"), QString(), 1, 1);
}

void DeviceAdjustInfoPanel::forceSetProperty(jobmodel::XmlPrint *document)
{
    i_oDocument = document;
}

void DeviceAdjustInfoPanel::_dispProperty()
{
    _setText(QStringLiteral("xf____adj"), i_oDocument->getDeviceAdjustSet());
}

} // namespace kelp::conditions
