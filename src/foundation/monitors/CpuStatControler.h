// The processor monitor of the status bar's CPU panel: reads the processor usage at once and
// then every INTVL_STAT_TIMER_MSEC on a timer thread of its own, and tells its listeners when
// the reading changed. Created by the main window only when the CPU panel is switched on; the
// shut-down sequence stops its timer. Any thread.
// Locks: the timer lock (start and stop) is never held while the monitor's lock is taken, and
// the timer thread never takes it; the listener lock guards the listener list only. Listeners
// run after the monitor's lock is released.
#pragma once

#include "foundation/monitors/CpuStat.h"

#include <mutex>
#include <thread>
#include <vector>

namespace kelp::foundation {

class IfCpuStatListener;

class CpuStatControler {
public:
    // Period of the timer.
    static constexpr int INTVL_STAT_TIMER_MSEC = 3000;

    // Created on the first call under the class lock; the creation starts the timer.
    static CpuStatControler &getInstance();
    // Whether getInstance() has created the monitor.
    static bool isExistInstance();
    // Tests: stops the timer and drops the singleton; the next getInstance() creates a new one.
    // A reference obtained before stays valid.
    static void disposeInstance();

    ~CpuStatControler();
    CpuStatControler(const CpuStatControler &) = delete;
    CpuStatControler &operator=(const CpuStatControler &) = delete;

    // Ends the timer thread; returns once it has finished its current run (at once when called
    // from the timer thread itself, whose run then is its last).
    void stopPeriodicalUpdate();
    // Starts the timer thread: a refresh at once, then one every INTVL_STAT_TIMER_MSEC after
    // the previous one ended. A timer that runs already is stopped first.
    void startPeriodicalUpdate();
    void removeCpuStatListener(IfCpuStatListener *listener);
    // Reads the processor figures and tells the listeners when they changed.
    void refreshStatus();
    CpuStat getStatus() const;
    // Tells every listener the current reading.
    void fireUsageStatusChanged();
    // A listener stays registered (and alive) until removed; the last registered is called
    // first.
    void addCpuStatListener(IfCpuStatListener *listener);

private:
    CpuStatControler();

    void _runTimer(std::stop_token stop);
    void _deliver(const CpuStat &reading);

    mutable std::mutex i_oLock;
    CpuStat i_statCpu;
    CpuStat i_statCpuPrev;

    std::mutex i_oListenerLock;
    std::vector<IfCpuStatListener *> i_lstnCpu_l;

    std::mutex i_oTimerLock;
    std::jthread i_oTimer;
};

} // namespace kelp::foundation
