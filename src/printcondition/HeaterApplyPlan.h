// What the apply button of the device-adjust tab sends: per heater (1 pre, 2 print, 3 after)
// the temperature (-1: nothing set from here) and the text its "applied" message shows, from
// the model's heater keys, the preset's choices and the device profile's values. A value;
// made on the GUI thread, read by the worker that sends the command.
#pragma once

#include <QtCore/QString>

#include <array>
#include <optional>

namespace kelp::printsettings {
class PropDeviceAdjust;
}

namespace kelp::printcondition {

class HeaterApplyPlan {
public:
    struct Heater {
        bool bPresent = false;
        int iTemp = -1;
        QString sText;
    };
    // present[n-1]: the model has heater n; profile[n-1]: the profile's value of heater n.
    static HeaterApplyPlan make(const printsettings::PropDeviceAdjust &preset,
                                const std::array<bool, 3> &present,
                                const std::array<std::optional<int>, 3> &profile);
    const Heater &heater(int number) const { return i_oHeater_a.at(std::size_t(number - 1)); }
    // The three-heater command is used when the model has the after-heater.
    bool isThreeHeaters() const { return i_oHeater_a[2].bPresent; }

private:
    std::array<Heater, 3> i_oHeater_a;
};

} // namespace kelp::printcondition
