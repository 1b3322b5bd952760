// Start-up wiring of the layout previews: the job editor's trimming view draws the job and its
// trim frame with the preview's painters, and the image edit pane gets its layout preview from
// the preview factory. The program's wiring calls install() once at start.
#pragma once

namespace kelp::layout {

class LayoutWiring {
public:
    static void install();
};

} // namespace kelp::layout
