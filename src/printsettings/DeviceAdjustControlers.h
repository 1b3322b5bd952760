// Registry of the device adjust preset controllers: one DeviceAdjustControler per printer model
// (see AbAdjustControlers). Process-wide singleton; any thread.
#pragma once

#include "printsettings/AbAdjustControlers.h"
#include "printsettings/DeviceAdjustControler.h"

namespace kelp::printsettings {

class DeviceAdjustControlers final : public AbAdjustControlers<DeviceAdjustControler> {
public:
    static DeviceAdjustControlers &getInstance();
    // Forgets every controller; the next request makes them again (tests, and a new start).
    static void disposeInstance();

private:
    DeviceAdjustControlers() = default;
};

} // namespace kelp::printsettings
