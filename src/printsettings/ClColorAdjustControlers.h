// Registry of the colour adjust preset controllers: one ClColorAdjustControler per printer model
// (see AbAdjustControlers). Process-wide singleton; any thread.
#pragma once

#include "printsettings/AbAdjustControlers.h"
#include "printsettings/ClColorAdjustControler.h"

namespace kelp::printsettings {

class ClColorAdjustControlers final : public AbAdjustControlers<ClColorAdjustControler> {
public:
    static ClColorAdjustControlers &getInstance();
    // Forgets every controller; the next request makes them again (tests, and a new start).
    static void disposeInstance();
    // Lets the class-by-name factory hand out this registry's controllers by printer number
    // (ClassUtil::getColorAdjustControlerInstance). A repeated call answers false.
    static bool registerClass();

protected:
    // The presets resolve their profiles through the colour device-profile registry, which
    // knows a model's profiles once the printer's profile controller exists.
    void _prepare(int printerNo) override;

private:
    ClColorAdjustControlers() = default;
};

} // namespace kelp::printsettings
