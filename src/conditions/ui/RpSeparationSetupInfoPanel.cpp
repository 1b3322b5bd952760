/*
 * Lays out and fills the separation rows: shape and ruling first, then a titled block of four
 * angles and a titled block of four plate flags. Layout and display meet only through the field
 * keys, so a key changed in one must be changed in the other.
 */
#include "conditions/ui/RpSeparationSetupInfoPanel.h"

#include "jobmodel/XmlPrint.h"

#include "foundation/logging/AmScreenLiteral.h"

namespace kelp::conditions {

RpSeparationSetupInfoPanel::RpSeparationSetupInfoPanel(
    const QString &key, std::shared_ptr<const settings::AbPropModel> model)
    : AbSeparationSetupInfoPanel(key, std::move(model))
{
    _buildPanel();
}

RpSeparationSetupInfoPanel::~RpSeparationSetupInfoPanel() = default;

void RpSeparationSetupInfoPanel::_layoutComponents()
{
    _resetGrid();
    int row = 0;
    _placeTitle(row++, QStringLiteral("lb___t207"), 1, 1);
    _placeRow(row++, QStringLiteral("lb___p300"), QStringLiteral("xf____shp"), QString(), 1, 15);
    _placeRow(row++, QStringLiteral("lb___p203"), QStringLiteral("xf____lin"), QString(), 1, 15);
    _placeTitle(row++, QStringLiteral("lb___u120"), 1, 15);
    // The order fixes both the row order and the pairing with the numbered labels, and the letters
    // end the field keys that _dispProperty writes.
    const char *const colors[] = {"c", "m", "y", "k"};
    // For i = 0 this pairs lb_a_p211 with xf____agc, and for i = 3 lb_a_p214 with xf____agk.
    for (int i = 0; i < 4; ++i)
        _placeRow(row++, QStringLiteral("lb_a_p21%1").arg(i + 1),
                  QStringLiteral("xf____ag") + QLatin1String(colors[i]), QString(), 1, 30, 30);
    _placeTitle(row++, QStringLiteral("lb___p210"), 1, 15);
    for (int i = 0; i < 4; ++i)
        _placeRow(row++, QStringLiteral("lb_b_p21%1").arg(i + 1),
                  QStringLiteral("xf____bl") + QLatin1String(colors[i]), QString(), 1, 30, 30);
    // The rows used are 0 to 12, so row is 13 here.
    _finishGrid(row);
}

void RpSeparationSetupInfoPanel::_dispProperty()
{
    // Dereferenced without a test, so a print document must be set before this runs.
    const jobmodel::XmlPrint &print = *i_prmPrint;
    _setText(QStringLiteral("xf____shp"),
             foundation::AmScreenLiteral::getShapeName(print.queryRipSepShape()));
    _setNumber(QStringLiteral("xf____lin"), print.queryRipSepLpi());
    _setNumber(QStringLiteral("xf____agc"), print.queryRipSepAngleCyan());
    _setNumber(QStringLiteral("xf____agm"), print.queryRipSepAngleMagenta());
    _setNumber(QStringLiteral("xf____agy"), print.queryRipSepAngleYellow());
    _setNumber(QStringLiteral("xf____agk"), print.queryRipSepAngleBlack());
    _setFlag(QStringLiteral("xf____blc"), print.queryRipSepPrintCyan());
    _setFlag(QStringLiteral("xf____blm"), print.queryRipSepPrintMagenta());
    _setFlag(QStringLiteral("xf____bly"), print.queryRipSepPrintYellow());
    _setFlag(QStringLiteral("xf____blk"), print.queryRipSepPrintBlack());
}

} // namespace kelp::conditions
