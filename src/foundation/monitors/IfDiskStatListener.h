// Listener of the disk monitor's reading (the status bar's disk panel). Called on the thread
// that refreshed, never while the monitor's lock is held; a panel hands the values to the GUI
// thread itself.
#pragma once

namespace kelp::foundation {

class DiskStatEvent;

class IfDiskStatListener {
public:
    virtual ~IfDiskStatListener() = default;

    virtual void capacityStatusChanged(const DiskStatEvent &event) = 0;
};

} // namespace kelp::foundation
