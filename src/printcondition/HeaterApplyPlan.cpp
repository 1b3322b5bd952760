/*
 * Turns the preset's stored choice per heater into the temperature to send and the text to show.
 * make() walks heaters 1 to 3 and fills slot n - 1 of a fresh plan, whose defaults (not present,
 * -1, empty text) stand wherever no branch writes. The preset is asked only about heaters the
 * model has.
 */
#include "printcondition/HeaterApplyPlan.h"

#include "printsettings/PropDeviceAdjust.h"

#include "foundation/logging/LiteralLocalizer.h"
#include "foundation/values/UnitUtil.h"

namespace kelp::printcondition {

HeaterApplyPlan HeaterApplyPlan::make(const printsettings::PropDeviceAdjust &preset,
                                      const std::array<bool, 3> &present,
                                      const std::array<std::optional<int>, 3> &profile)
{
    using printsettings::PropDeviceAdjust;
    const QString panel = foundation::LiteralLocalizer::getString(QStringLiteral("v016"));
    HeaterApplyPlan plan;
    for (int n = 1; n <= 3; ++n) {
        Heater &heater = plan.i_oHeater_a[std::size_t(n - 1)];
        heater.bPresent = present[std::size_t(n - 1)];
        if (!heater.bPresent)
            continue;
        switch (preset.getHeaterMethod(n)) {
        case PropDeviceAdjust::TYPE_OPNL:
            heater.sText = panel;
            break;
        case PropDeviceAdjust::TYPE_PROF:
            // A profile that holds no value for this heater is shown like the panel choice and
            // leaves iTemp at -1. With 45 in the profile, iTemp becomes 45 and the text is made
            // from that same number.
            if (const std::optional<int> value = profile[std::size_t(n - 1)]) {
                heater.iTemp = *value;
                heater.sText = foundation::UnitUtil::getHeaterTempretureString(*value);
            } else {
                heater.sText = panel;
            }
            break;
        case PropDeviceAdjust::TYPE_USER:
            heater.iTemp = preset.getHeaterValue(n);
            heater.sText = foundation::UnitUtil::getHeaterTempretureString(heater.iTemp);
            break;
        default:
            // An unknown stored choice sets nothing, rather than switching the heater off.
            break;
        }
    }
    return plan;
}

} // namespace kelp::printcondition
