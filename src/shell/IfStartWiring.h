// The hand-over points of the start: where the program's wiring puts behind their seams what the
// start has just made, or may make from now on. The start calls each point once, in the order
// below; the wiring installs its implementation before the start. With none installed (tests of
// the start's own steps) the points hand nothing over.
#pragma once

namespace kelp::shell {

class AbMainWindow;

class IfStartWiring {
public:
    virtual ~IfStartWiring() = default;

    // The environment document is loaded; the settings files can be made from now on.
    // Start-up thread.
    virtual void environmentLoaded() = 0;
    // The printer registration controller can load the registered printers (the start's
    // controller step). Start-up thread.
    virtual void initControlers() = 0;
    // The watched services are registered with the service controller. Start-up thread.
    virtual void servicesRegistered() = 0;
    // The main window has its frame and guidance pane; its tables come next. GUI thread.
    virtual void mainWindowFramed(AbMainWindow &window) = 0;

    // The installed wiring; nullptr when none. Any thread.
    static IfStartWiring *getInstance();
    // Returns the one installed before.
    static IfStartWiring *setInstance(IfStartWiring *wiring);
};

} // namespace kelp::shell
