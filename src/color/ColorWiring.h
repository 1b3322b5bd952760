// Start-up wiring of the colour tab: registers the colour tab of each print method
// ("ClJobsColorEditPanel", "ClPagesColorEditPanel", "ApColorEditPanel", "RpColorEditPanel")
// with the job editor's tab factory, and puts the colour replacement rules behind the preview
// reader's seam. Called once by the program's wiring; GUI thread.
#pragma once

namespace kelp::color {

class ColorWiring {
public:
    static void install();
    ColorWiring() = delete;
};

} // namespace kelp::color
