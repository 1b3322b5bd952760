/*
 * Shows one labelled text, the preset name, for the edit document set through forceSetProperty().
 * That call only stores the pointer, so the panel changes when forceDisp() runs; without a
 * document it is cleared.
 */
#include "conditions/ui/AbColorAdjustInfoPanel.h"

namespace kelp::conditions {

AbColorAdjustInfoPanel::AbColorAdjustInfoPanel(const QString &key, std::shared_ptr<const settings::AbPropModel> model)
    : AbPropertyInfoPanel(key, std::move(model))
{
}

AbColorAdjustInfoPanel::~AbColorAdjustInfoPanel() = default;

void AbColorAdjustInfoPanel::forceDisp()
{
    if (!i_prmEdit)
        _clear();
    else
        _dispProperty();
}

void AbColorAdjustInfoPanel::_createComponents()
{
    _createLabel(QStringLiteral("lb___p102"));
    _createText(QStringLiteral("xf____adj"));
}

void AbColorAdjustInfoPanel::_layoutComponents()
{
    _resetGrid();
    _placeRow(0, QStringLiteral("lb___p102"), QStringLiteral("xf____adj"), QString(), 1, 1);
}

// An empty name shows a localized literal, so the field is not left blank for a job without a
// preset.
void AbColorAdjustInfoPanel::_dispPresetName(const QString &name)
{
    if (name.isEmpty())
        _setLiteral(QStringLiteral("xf____adj"), "v006");
    else
        _setText(QStringLiteral("xf____adj"), name);
}

} // namespace kelp::conditions
