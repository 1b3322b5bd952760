// Registry of the special colour adjust preset controllers: one SpecialColorAdjustControler per
// printer model (see AbAdjustControlers). Process-wide singleton; any thread.
#pragma once

#include "printsettings/AbAdjustControlers.h"
#include "printsettings/SpecialColorAdjustControler.h"

namespace kelp::printsettings {

class SpecialColorAdjustControlers final : public AbAdjustControlers<SpecialColorAdjustControler> {
public:
    static SpecialColorAdjustControlers &getInstance();
    // Forgets every controller; the next request makes them again (tests, and a new start).
    static void disposeInstance();

protected:
    // The presets find special ink sets and profiles through the colour device-profile
    // registry, which knows a model's once the printer's profile controller exists.
    void _prepare(int printerNo) override;

private:
    SpecialColorAdjustControlers() = default;
};

} // namespace kelp::printsettings
