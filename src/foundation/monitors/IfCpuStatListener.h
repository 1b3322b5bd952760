// Listener of the CPU monitor's reading (the status bar's CPU panel). Called on the timer
// thread (or whichever thread refreshed), never while the monitor's lock is held; a panel hands
// the values to the GUI thread itself.
#pragma once

namespace kelp::foundation {

class CpuStatEvent;

class IfCpuStatListener {
public:
    virtual ~IfCpuStatListener() = default;

    virtual void usageStatusChanged(const CpuStatEvent &event) = 0;
};

} // namespace kelp::foundation
