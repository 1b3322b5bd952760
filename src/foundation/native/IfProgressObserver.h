// The progress observer of one engine call (the job engine's request implements it). The
// wrapper calls it on the thread that made the library call, while the call runs.
#pragma once

namespace kelp::foundation {

class IfProgressObserver {
public:
    virtual ~IfProgressObserver() = default;

    virtual void notifyReadPercentChanged(int percent) = 0;
    virtual void notifyPhaseChanged(int phase) = 0;
    virtual void notifyPercentChanged(int percent) = 0;
    virtual void notifyPageChanged(int page) = 0;
    // The engine asked whether to stop while the cancel flag was set.
    virtual void notifyCancelDetected() = 0;
};

} // namespace kelp::foundation
