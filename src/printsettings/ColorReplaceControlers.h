// Registry of the colour replace preset controllers: one ColorReplaceControler per printer model
// (see AbAdjustControlers). Process-wide singleton; any thread.
#pragma once

#include "printsettings/AbAdjustControlers.h"
#include "printsettings/ColorReplaceControler.h"

namespace kelp::printsettings {

class ColorReplaceControlers final : public AbAdjustControlers<ColorReplaceControler> {
public:
    static ColorReplaceControlers &getInstance();
    // Forgets every controller; the next request makes them again (tests, and a new start).
    static void disposeInstance();

protected:
    // The presets find special ink sets and profiles through the colour device-profile
    // registry, which knows a model's once the printer's profile controller exists.
    void _prepare(int printerNo) override;

private:
    ColorReplaceControlers() = default;
};

} // namespace kelp::printsettings
