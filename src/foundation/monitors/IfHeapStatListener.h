// Listener of the memory monitor's heap reading (the status bar's heap panel). Called on the
// thread that refreshed, never while the monitor's lock is held; a panel hands the values to
// the GUI thread itself.
#pragma once

namespace kelp::foundation {

class HeapStatEvent;

class IfHeapStatListener {
public:
    virtual ~IfHeapStatListener() = default;

    virtual void capacityStatusChanged(const HeapStatEvent &event) = 0;
};

} // namespace kelp::foundation
