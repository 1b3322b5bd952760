/*
 * Extends the common print-mode rows with a titled block of two artwork flags. Creation and
 * display run the base step first and then add the two fields, while the layout hands its block to
 * the base as a callback that places it among the common rows.
 */
#include "conditions/ui/SpPrintModeInfoPanel.h"

#include "jobmodel/XmlPrint.h"

#include "settings/SpProfileControler.h"
#include "settings/SpProfileControlers.h"

namespace kelp::conditions {

SpPrintModeInfoPanel::SpPrintModeInfoPanel(const QString &key, int printerNo,
                                           std::shared_ptr<const settings::AbPropModel> model)
    : AbPrintModeInfoPanel(key, printerNo, std::move(model))
{
    _buildPanel();
    // Assigned after the build, so the creation and layout steps cannot count on this controller.
    i_ctlrProf = settings::SpProfileControlers::getInstance().getControler(printerNo);
}

SpPrintModeInfoPanel::~SpPrintModeInfoPanel() = default;

void SpPrintModeInfoPanel::_createComponents()
{
    AbPrintModeInfoPanel::_createComponents();
    for (const char *label : {"lb___p200", "lb___v010", "lb___v012"})
        _createLabel(QString::fromLatin1(label));
    _createText(QStringLiteral("xf____awd"));
    _createText(QStringLiteral("xf____awq"));
}

void SpPrintModeInfoPanel::_layoutComponents()
{
    _resetGrid();
    // The callback receives the next free row and must return the first row after its own. Given
    // 5, it fills 5, 6 and 7 and returns 8.
    const int row = _layoutCommonRows(0, true, false, [this](int at) {
        _placeTitle(at++, QStringLiteral("lb___p200"), 3, 1);
        _placeRow(at++, QStringLiteral("lb___v010"), QStringLiteral("xf____awd"), QString(), 1, 15);
        _placeRow(at++, QStringLiteral("lb___v012"), QStringLiteral("xf____awq"), QString(), 1, 15);
        return at;
    });
    _finishGrid(row);
}

void SpPrintModeInfoPanel::_dispProperty()
{
    AbPrintModeInfoPanel::_dispProperty();
    // The flag is on for the value 1 alone.
    _setFlag(QStringLiteral("xf____awd"), i_prmPrint->queryArtworkDensity() == 1);
    _setFlag(QStringLiteral("xf____awq"), i_prmPrint->queryArtworkQuality() == 1);
}

} // namespace kelp::conditions
