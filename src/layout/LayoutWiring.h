// Start-up wiring of the layout previews: the job editor's trimming view draws the job and its
// trim frame with the preview's painters, the image edit pane gets its layout preview from the
// preview factory, the editor reads the table geometry here and the flatbed editors make their
// print-area tab here. The program's wiring calls install() once at start.
#pragma once

namespace kelp::layout {

class LayoutWiring {
public:
    static void install();
};

} // namespace kelp::layout
