// Heater values of the device adjustment. Constants only; further values come with their users.
#pragma once

namespace kelp::foundation {

class HeaterLiteral {
public:
    // A heater value of 0 switches the heater off.
    static constexpr int HEATER_OFF = 0;
};

} // namespace kelp::foundation
