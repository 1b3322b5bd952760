/*
 * Shows the preset name held by a flat-bed area document in one labelled row. The row is built
 * during construction. After that forceSetProperty only stores the document, and forceDisp writes
 * its name or clears the panel, so a newly set document appears once forceDisp has run.
 */
#include "conditions/ui/PrintAreaInfoPanel.h"

#include "jobmodel/XmlAreaF.h"

namespace kelp::conditions {

PrintAreaInfoPanel::PrintAreaInfoPanel(const QString &key, std::shared_ptr<const settings::AbPropModel> model)
    : AbPropertyInfoPanel(key, std::move(model))
{
    _buildPanel();
}

PrintAreaInfoPanel::~PrintAreaInfoPanel() = default;

void PrintAreaInfoPanel::forceDisp()
{
    if (!i_oDocument)
        _clear();
    else
        _dispProperty();
}

void PrintAreaInfoPanel::_createComponents()
{
    _createLabel(QStringLiteral("lb___p501"));
    _createText(QStringLiteral("xf____ara"));
}

void PrintAreaInfoPanel::_layoutComponents()
{
    _resetGrid();
    _placeRow(0, QStringLiteral("lb___p501"), QStringLiteral("xf____ara"), QString(), 1, 1);
}

void PrintAreaInfoPanel::forceSetProperty(jobmodel::AbXmlArea *document)
{
    // A roll document has no preset name: the panel shows nothing for it.
    i_oDocument = dynamic_cast<jobmodel::XmlAreaF *>(document);
}

void PrintAreaInfoPanel::_dispProperty()
{
    // The document is used without a test here, which relies on forceDisp taking the null case
    // first.
    _setText(QStringLiteral("xf____ara"), i_oDocument->getPrintAreaName());
}

} // namespace kelp::conditions
