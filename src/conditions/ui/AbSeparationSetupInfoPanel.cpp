/*
 * Creates the labels and read-only fields of the separation setup and chooses between filling and
 * clearing them, while the layout and the values are left to subclasses. The choice rests on the
 * print document alone: when it is null the panel is cleared, otherwise _dispProperty runs and may
 * rely on i_prmPrint being set.
 */
#include "conditions/ui/AbSeparationSetupInfoPanel.h"

namespace kelp::conditions {

AbSeparationSetupInfoPanel::AbSeparationSetupInfoPanel(
    const QString &key, std::shared_ptr<const settings::AbPropModel> model)
    : AbPropertyInfoPanel(key, std::move(model))
{
}

AbSeparationSetupInfoPanel::~AbSeparationSetupInfoPanel() = default;

void AbSeparationSetupInfoPanel::forceDisp()
{
    if (!i_prmPrint)
        _clear();
    else
        _dispProperty();
}

void AbSeparationSetupInfoPanel::_createComponents()
{
    for (const char *label : {"lb___t207", "lb___p300", "lb___p203", "lb___u120", "lb_a_p211",
                              "lb_a_p212", "lb_a_p213", "lb_a_p214", "lb___p210", "lb_b_p211",
                              "lb_b_p212", "lb_b_p213", "lb_b_p214"})
        _createLabel(QString::fromLatin1(label));
    _createText(QStringLiteral("xf____shp"));
    _createNumber(QStringLiteral("xf____lin"), 0);
    // Angles are made with two decimals, unlike the ruling above, which has none.
    for (const char *angle : {"xf____agc", "xf____agm", "xf____agy", "xf____agk"})
        _createNumber(QString::fromLatin1(angle), 2);
    for (const char *plate : {"xf____blc", "xf____blm", "xf____bly", "xf____blk"})
        _createText(QString::fromLatin1(plate));
}

} // namespace kelp::conditions
