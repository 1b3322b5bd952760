// The process-wide memory monitor: the one place that asks the allocator to give unused memory
// back (throttled or at once), and the heap and system memory readings of the status bar with
// their listeners. Any thread; created on first use and kept until the process ends. The program's
// wiring makes it first and installs it as the foundation's memory reclaimer
// (IfMemoryReclaimer), so the exception handlers' reclaim comes here.
// Locks: the monitor's lock serialises reclaims and refreshes; the listener lock guards the
// listener lists only and is never held while the monitor's lock is taken. Listeners are called
// after both are released.
#pragma once

#include "foundation/monitors/HeapStat.h"
#include "foundation/lang/IfMemoryReclaimer.h"
#include "foundation/monitors/MemStat.h"

#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

namespace kelp::foundation {

class IfHeapStatListener;
class IfMemStatListener;

class MemStatControler final : public IfMemoryReclaimer {
public:
    // Minimum time between two throttled reclaims.
    static constexpr int MIN_GC_INTVL_MSEC = 1000;
    // Pause between two reclaim passes of one request.
    static constexpr int INTVAL_GC = 10;
    // Passes of requestAvailableMemory before it gives up.
    static constexpr int MAX_GC_RETRY = 30;

    // Created on the first call under the class lock.
    static MemStatControler &getInstance();
    // What one reclaim pass asks of the allocator (by default: hand free memory back to the
    // system). Tests put a counter here; nullptr puts the default back. Returns the previous one.
    using HeapTrimmer = void (*)();
    static HeapTrimmer setHeapTrimmer(HeapTrimmer trimmer);
    // Tests: drops the singleton (and its place as the memory reclaimer); the next getInstance()
    // creates a new one. A reference obtained before stays valid.
    static void disposeInstance();

    MemStatControler(const MemStatControler &) = delete;
    MemStatControler &operator=(const MemStatControler &) = delete;

    // Reclaims until at least bytes of heap are available, at most MAX_GC_RETRY passes; true
    // when they are.
    bool requestAvailableMemory(std::int64_t bytes);
    void removeMemStatListener(IfMemStatListener *listener);
    void removeHeapStatListener(IfHeapStatListener *listener);
    // Reads both readings again and tells the listeners of each kind that changed.
    void refreshStatus();
    // Throttled: nothing at all (no pass, no refresh) within MIN_GC_INTVL_MSEC of the previous
    // throttled reclaim. A count of 0 or less runs no pass but refreshes.
    void invokeGc() override;
    void invokeGc(int count);
    MemStat getMemStatus() const;
    HeapStat getHeapStatus() const;
    // At once, then refreshes; the throttle's time is left alone.
    void forceGc() override;
    void forceGc(int count);
    // Quiet time after the last reclaimAfterOperation() before its heap trim runs.
    static constexpr int QUIET_BEFORE_TRIM_MSEC = 1000;
    // One forced reclaim whose heap trim runs on the monitor's trimming thread once no such
    // reclaim was asked for during QUIET_BEFORE_TRIM_MSEC; the requests of a run of operations
    // share one trim. The caller logs it and goes on; the readings are refreshed (and listeners
    // told) on the application's thread after the trim, not at all without an application
    // object. The throttle's time is left alone.
    void reclaimAfterOperation() override;
    // Runs a trim still waiting on the trimming thread at once and returns when none is waiting
    // or running (tests, and figures that must follow the trim: their refresh is then queued on
    // the application's thread).
    static void waitForBackgroundTrims();
    // Log the reading and tell the listeners of that kind.
    void fireVirtualStatusChanged();
    void firePhysicalStatusChanged();
    void fireHeapStatusChanged();
    // A listener stays registered (and alive) until removed; one registered twice is called
    // twice. The last registered is called first.
    void addMemStatListener(IfMemStatListener *listener);
    void addHeapStatListener(IfHeapStatListener *listener);

private:
    struct Pending;

    MemStatControler();

    void _gcPasses(int count);
    void _gcPass(bool inBackground = false);
    void _refreshStatus(Pending &pending);
    void _logHeap();
    void _logPhysical();
    void _logVirtual();
    void _deliver(const Pending &pending);
    // Runs one step under the monitor's lock, then delivers what it collected.
    void _runLocked(const std::function<void(Pending &)> &step);
    // Runs work under the monitor's lock and then refreshes and delivers the figures; nothing when
    // asked again from inside a delivery, no refresh when work answers false.
    void _refreshAfter(const std::function<bool()> &work);

    mutable std::recursive_mutex i_oLock;
    HeapStat i_statHeap;
    std::int64_t i_cntGc = 0;
    std::optional<HeapStat> i_statHeapPrev;
    std::int64_t i_tmLastGc = 0;
    MemStat i_statMem;
    std::optional<MemStat> i_statMemPrev;

    std::mutex i_oListenerLock;
    std::vector<IfHeapStatListener *> i_lstnHeap_l;
    std::vector<IfMemStatListener *> i_lstnMem_l;
};

} // namespace kelp::foundation
