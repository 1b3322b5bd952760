/*
 * Shows one labelled row holding the colour replacement file, which is read from the edit
 * parameters again at each forceDisp().
 */
#include "conditions/ui/ColorReplaceInfoPanel.h"

#include "jobmodel/XmlEdit.h"

namespace kelp::conditions {

ColorReplaceInfoPanel::ColorReplaceInfoPanel(const QString &key, std::shared_ptr<const settings::AbPropModel> model)
    : AbPropertyInfoPanel(key, std::move(model))
{
    _buildPanel();
}

ColorReplaceInfoPanel::~ColorReplaceInfoPanel() = default;

void ColorReplaceInfoPanel::forceDisp()
{
    // _dispProperty() dereferences the document unchecked, so the null case has to be caught here.
    if (!i_oDocument)
        _clear();
    else
        _dispProperty();
}

void ColorReplaceInfoPanel::_createComponents()
{
    _createLabel(QStringLiteral("lb___r001"));
    // This name is the only link between creation, placing and filling, so all three must spell it
    // alike.
    _createText(QStringLiteral("xf____rep"));
}

void ColorReplaceInfoPanel::_layoutComponents()
{
    _resetGrid();
    _placeRow(0, QStringLiteral("lb___r001"), QStringLiteral("xf____rep"), QString(), 1, 1);
}

void ColorReplaceInfoPanel::forceSetProperty(jobmodel::XmlEdit *document)
{
    i_oDocument = document;
}

void ColorReplaceInfoPanel::_dispProperty()
{
    _setText(QStringLiteral("xf____rep"), i_oDocument->getColorReplaceFile());
}

} // namespace kelp::conditions
