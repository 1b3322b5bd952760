// Start-up wiring of the layout previews: the job editor's trimming view draws the job with the
// preview's trimming painter; the flatbed editors make their print-area tab here. The program's wiring calls install() once at start.
#pragma once

namespace kelp::layout {

class LayoutWiring {
public:
    static void install();
};

} // namespace kelp::layout
