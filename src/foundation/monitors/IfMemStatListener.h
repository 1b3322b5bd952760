// Listener of the memory monitor's system memory reading (the status bar's physical and
// virtual memory panels). Called on the thread that refreshed, never while the monitor's lock
// is held; a panel hands the values to the GUI thread itself.
#pragma once

namespace kelp::foundation {

class MemStatEvent;

class IfMemStatListener {
public:
    virtual ~IfMemStatListener() = default;

    // The page file changed.
    virtual void virtualStatusChanged(const MemStatEvent &event) = 0;
    // The available physical memory changed.
    virtual void physicalStatusChanged(const MemStatEvent &event) = 0;
};

} // namespace kelp::foundation
