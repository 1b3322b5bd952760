// Start-up wiring of the job information windows that need the main window: the job property
// dialog, registered by class name for the job list's properties command. The program's wiring
// calls install() once at start.
#pragma once

namespace kelp::jobinfo {

class JobInfoWiring {
public:
    static void install();
};

} // namespace kelp::jobinfo
