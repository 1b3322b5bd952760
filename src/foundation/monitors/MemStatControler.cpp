#include "foundation/logging/ThreadOwner.h"
#include "foundation/monitors/MemStatControler.h"

#include "foundation/logging/GcLogger.h"
#include "foundation/monitors/HeapStatEvent.h"
#include "foundation/monitors/IfHeapStatListener.h"
#include "foundation/monitors/IfMemStatListener.h"
#include "foundation/monitors/IfStatClock.h"
#include "foundation/lang/InstanceHolder.h"
#include "foundation/logging/LogLevel.h"
#include "foundation/logging/Logger.h"
#include "foundation/monitors/MemStatEvent.h"
#include "foundation/lang/MemoryReclaimScope.h"
#include "foundation/logging/SimpleExceptionHandler.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QVariant>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <stop_token>
#include <thread>
#include <utility>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace kelp::foundation {

// The newest reading of each kind that changed during one operation, told to the listeners
// once the monitor's lock is released.
struct MemStatControler::Pending {
    std::optional<HeapStat> oHeap;
    std::optional<MemStat> oPhysical;
    std::optional<MemStat> oVirtual;
};

namespace {

// Set while this thread is inside a reclaim or refresh, delivery included. A report from inside
// one (a log output that fails, a listener that throws) reaches the exception handler, whose
// own reclaim comes back here: it is dropped instead of recursing.
thread_local int c_iBusy = 0;

class BusyGuard {
public:
    BusyGuard() : i_bNested(c_iBusy > 0) { ++c_iBusy; }
    ~BusyGuard() { --c_iBusy; }
    BusyGuard(const BusyGuard &) = delete;
    BusyGuard &operator=(const BusyGuard &) = delete;

    bool isNested() const { return i_bNested; }

private:
    const bool i_bNested;
};

void logInfo(const QString &pattern, const QVariantList &arguments)
{
    GcLogger::getLogger()->log(LogLevel::INFO, pattern, arguments);
}

void memStatControlerTrimHeap()
{
#if defined(__GLIBC__)
    // Hands the free tops and free pages of every arena back to the system.
    malloc_trim(0);
#endif
}

std::atomic<MemStatControler::HeapTrimmer> c_pMemStatTrimmer{&memStatControlerTrimHeap};

// The thread that runs heap trims handed over by reclaimAfterOperation(), once the requests have
// been quiet for QUIET_BEFORE_TRIM_MSEC with no operation scope open: a trim while other threads allocate busily (the next
// listing, an intake) costs them far more than it gives back, so a run of operations is trimmed
// once after the last. It calls the trimmer (the allocator) and then hands the refresh of the
// readings, which tells what the trim gave back, to the application's thread; it never calls the
// monitor, its logs or listeners itself. The thread is the thread owner's: made on the first
// request, ended by the shut-down (a trim still waiting is dropped then; a later request makes a
// new thread). When the application object goes, it waits for a hand-over under way and hands
// over no more.
class MemStatBackgroundTrims {
public:
    static MemStatBackgroundTrims &get()
    {
        static MemStatBackgroundTrims *const c_pTrims = new MemStatBackgroundTrims;
        return *c_pTrims;
    }

    void request(MemStatControler::HeapTrimmer trimmer)
    {
        std::unique_lock<std::mutex> guard(i_oLock);
        i_pWaiting = trimmer;
        i_tDue = std::chrono::steady_clock::now()
               + std::chrono::milliseconds(MemStatControler::QUIET_BEFORE_TRIM_MSEC);
        if (!i_bStarted)
            i_bStarted = ThreadOwner::getInstance().start(
                [this](std::stop_token stop) { _run(std::move(stop)); });
        guard.unlock();
        i_oWake.notify_all();
    }

    // Runs a waiting trim at once and returns when none is waiting or running (its refresh handed
    // over).
    void hurryAndWait()
    {
        std::unique_lock<std::mutex> guard(i_oLock);
        ++i_nHurry;
        i_oWake.notify_all();
        i_oWake.wait(guard, [this] { return i_pWaiting == nullptr && !i_bRunning; });
        --i_nHurry;
    }

private:
    void _run(std::stop_token stop)
    {
        std::stop_callback wake(stop, [this] {
            std::scoped_lock guard(i_oLock);
            i_oWake.notify_all();
        });
        std::unique_lock<std::mutex> guard(i_oLock);
        while (!stop.stop_requested()) {
            i_oWake.wait(guard, [this, &stop] {
                return i_pWaiting != nullptr || stop.stop_requested();
            });
            // A later request moves the due time on; a hurried one runs at once.
            while (i_pWaiting != nullptr && i_nHurry == 0 && !stop.stop_requested()
                   && std::chrono::steady_clock::now() < i_tDue)
                i_oWake.wait_until(guard, i_tDue);
            if (i_pWaiting == nullptr || stop.stop_requested())
                continue;
            // An operation under way (a listing reading on every core) is not trimmed under:
            // the trim would hold the allocator's arenas and hand back pages its threads are
            // about to fault in again. It waits for a quiet spell after the operation.
            if (i_nHurry == 0 && MemoryReclaimScope::isOpen()) {
                i_tDue = std::chrono::steady_clock::now()
                       + std::chrono::milliseconds(MemStatControler::QUIET_BEFORE_TRIM_MSEC);
                continue;
            }
            const MemStatControler::HeapTrimmer trimmer = std::exchange(i_pWaiting, nullptr);
            i_bRunning = true;
            guard.unlock();
            trimmer();
            _handOverRefresh();
            guard.lock();
            i_bRunning = false;
            i_oWake.notify_all();
        }
        i_pWaiting = nullptr;
        i_bStarted = false;
        i_oWake.notify_all();
    }

    // Trimming thread, while running: asks the application's thread to refresh the monitor's
    // readings; nothing without an application or once it has begun to end.
    void _handOverRefresh()
    {
        QCoreApplication *app = QCoreApplication::instance();
        if (!app)
            return;
        {
            std::scoped_lock guard(i_oLock);
            if (i_bAppEnded)
                return;
            if (!i_bWatchingApp) {
                qAddPostRoutine(&MemStatBackgroundTrims::_appEnding);
                i_bWatchingApp = true;
            }
        }
        // The application cannot end meanwhile: its end waits for this trim to finish running.
        QMetaObject::invokeMethod(
            app,
            [] {
                if (MemStatControler *monitor = InstanceHolder<MemStatControler>::peek())
                    monitor->refreshStatus();
            },
            Qt::QueuedConnection);
    }

    // The application object's end, on its thread: no more hand-overs, and none under way.
    static void _appEnding()
    {
        MemStatBackgroundTrims &trims = get();
        std::unique_lock<std::mutex> guard(trims.i_oLock);
        trims.i_bAppEnded = true;
        trims.i_bWatchingApp = false;
        trims.i_oWake.wait(guard, [&trims] { return !trims.i_bRunning; });
    }

    std::mutex i_oLock;
    std::condition_variable i_oWake;
    MemStatControler::HeapTrimmer i_pWaiting = nullptr;
    std::chrono::steady_clock::time_point i_tDue;
    int i_nHurry = 0;
    bool i_bRunning = false;
    bool i_bStarted = false;
    bool i_bWatchingApp = false;
    bool i_bAppEnded = false;
};

void memStatControlerReportCaught()
{
    try {
        SimpleExceptionHandler::handleCurrent();
    } catch (...) {
    }
}

} // namespace

MemStatControler &MemStatControler::getInstance()
{
    return InstanceHolder<MemStatControler>::get([] { return new MemStatControler; });
}

MemStatControler::HeapTrimmer MemStatControler::setHeapTrimmer(HeapTrimmer trimmer)
{
    return c_pMemStatTrimmer.exchange(trimmer ? trimmer : &memStatControlerTrimHeap,
                                      std::memory_order_acq_rel);
}

void MemStatControler::disposeInstance()
{
    MemStatControler *dropped = InstanceHolder<MemStatControler>::dispose();
    if (dropped && &IfMemoryReclaimer::getInstance() == dropped)
        IfMemoryReclaimer::setInstance(nullptr);
}

MemStatControler::MemStatControler()
    : i_tmLastGc(IfStatClock::getInstance().currentMillis())
{
    i_statMem.refreshStatus();
    BusyGuard busy;
    Pending nobodyListensYet;
    std::scoped_lock guard(i_oLock);
    try {
        _refreshStatus(nobodyListensYet);
    } catch (...) {
        memStatControlerReportCaught();
    }
}

bool MemStatControler::requestAvailableMemory(std::int64_t bytes)
{
    BusyGuard busy;
    if (busy.isNested())
        return getHeapStatus().getAvail() >= bytes;
    bool result = false;
    Pending pending;
    try {
        std::scoped_lock guard(i_oLock);
        // The reading after the last pass is looked at too: memory that became available then
        // is available.
        for (int pass = 0;; ++pass) {
            _refreshStatus(pending);
            if (i_statHeap.getAvail() >= bytes) {
                result = true;
                break;
            }
            if (pass >= MAX_GC_RETRY)
                break;
            _gcPass();
            _refreshStatus(pending);
            IfStatClock::getInstance().sleep(std::chrono::milliseconds(INTVAL_GC));
        }
    } catch (...) {
        memStatControlerReportCaught();
    }
    _deliver(pending);
    return result;
}

void MemStatControler::removeMemStatListener(IfMemStatListener *listener)
{
    std::scoped_lock guard(i_oListenerLock);
    const auto found = std::find(i_lstnMem_l.begin(), i_lstnMem_l.end(), listener);
    if (found != i_lstnMem_l.end())
        i_lstnMem_l.erase(found);
}

void MemStatControler::removeHeapStatListener(IfHeapStatListener *listener)
{
    std::scoped_lock guard(i_oListenerLock);
    const auto found = std::find(i_lstnHeap_l.begin(), i_lstnHeap_l.end(), listener);
    if (found != i_lstnHeap_l.end())
        i_lstnHeap_l.erase(found);
}

void MemStatControler::refreshStatus()
{
    _refreshAfter([] { return true; });
}

void MemStatControler::invokeGc()
{
    invokeGc(1);
}

void MemStatControler::invokeGc(int count)
{
    _refreshAfter([this, count] {
        const std::int64_t now = IfStatClock::getInstance().currentMillis();
        if (now - i_tmLastGc < MIN_GC_INTVL_MSEC)
            return false;
        _gcPasses(count);
        i_tmLastGc = now;
        return true;
    });
}

MemStat MemStatControler::getMemStatus() const
{
    std::scoped_lock guard(i_oLock);
    return i_statMem;
}

HeapStat MemStatControler::getHeapStatus() const
{
    std::scoped_lock guard(i_oLock);
    return i_statHeap;
}

void MemStatControler::forceGc()
{
    forceGc(1);
}

void MemStatControler::forceGc(int count)
{
    _refreshAfter([this, count] {
        _gcPasses(count);
        return true;
    });
}

void MemStatControler::reclaimAfterOperation()
{
    BusyGuard busy;
    if (busy.isNested())
        return;
    // Logged now; the readings are refreshed once the trim has run, so they tell what it gave
    // back, and the operation that ends here does not wait for a walk of the whole heap.
    _runLocked([this](Pending &) { _gcPass(true); });
}

void MemStatControler::waitForBackgroundTrims()
{
    MemStatBackgroundTrims::get().hurryAndWait();
}

void MemStatControler::fireVirtualStatusChanged()
{
    _runLocked([this](Pending &pending) {
        _logVirtual();
        pending.oVirtual = i_statMem;
    });
}

void MemStatControler::firePhysicalStatusChanged()
{
    _runLocked([this](Pending &pending) {
        _logPhysical();
        pending.oPhysical = i_statMem;
    });
}

void MemStatControler::fireHeapStatusChanged()
{
    _runLocked([this](Pending &pending) {
        _logHeap();
        pending.oHeap = i_statHeap;
    });
}

void MemStatControler::_refreshAfter(const std::function<bool()> &work)
{
    BusyGuard busy;
    // Asked again from inside the monitor's own work (a listener hearing of a change): nothing.
    if (busy.isNested())
        return;
    _runLocked([&](Pending &pending) {
        if (work())
            _refreshStatus(pending);
    });
}

void MemStatControler::_runLocked(const std::function<void(Pending &)> &step)
{
    BusyGuard busy;
    Pending pending;
    try {
        std::scoped_lock guard(i_oLock);
        step(pending);
    } catch (...) {
        memStatControlerReportCaught();
    }
    // Listeners hear of the change once the monitor is free again.
    _deliver(pending);
}

void MemStatControler::addMemStatListener(IfMemStatListener *listener)
{
    if (!listener)
        return;
    std::scoped_lock guard(i_oListenerLock);
    i_lstnMem_l.push_back(listener);
}

void MemStatControler::addHeapStatListener(IfHeapStatListener *listener)
{
    if (!listener)
        return;
    std::scoped_lock guard(i_oListenerLock);
    i_lstnHeap_l.push_back(listener);
}

void MemStatControler::_gcPasses(int count)
{
    for (int pass = 0; pass < count; ++pass) {
        if (pass > 0)
            IfStatClock::getInstance().sleep(std::chrono::milliseconds(INTVAL_GC));
        _gcPass();
    }
}

void MemStatControler::_gcPass(bool inBackground)
{
    logInfo(QStringLiteral("GC[{0}] -->"), {QVariant::fromValue<qint64>(i_cntGc)});
    ++i_cntGc;
    const HeapTrimmer trimmer = c_pMemStatTrimmer.load(std::memory_order_acquire);
    if (inBackground)
        MemStatBackgroundTrims::get().request(trimmer);
    else
        trimmer();
}

void MemStatControler::_refreshStatus(Pending &pending)
{
    // No previous reading before the first refresh, so the first one tells every kind.
    const bool first = !i_statHeapPrev.has_value();
    i_statHeapPrev = i_statHeap;
    i_statHeap.refreshStatus();
    if (i_statHeap.isCapacityStatusChanged(first ? nullptr : &*i_statHeapPrev)) {
        _logHeap();
        pending.oHeap = i_statHeap;
    }

    const bool firstMem = !i_statMemPrev.has_value();
    i_statMemPrev = i_statMem;
    i_statMem.refreshStatus();
    const MemStat *previous = firstMem ? nullptr : &*i_statMemPrev;
    if (i_statMem.isPhysicalStatusChanged(previous)) {
        _logPhysical();
        pending.oPhysical = i_statMem;
    }
    if (i_statMem.isVirtualStatusChanged(previous)) {
        _logVirtual();
        pending.oVirtual = i_statMem;
    }
}

void MemStatControler::_logHeap()
{
    const HeapStat &heap = i_statHeap;
    logInfo(QStringLiteral("  VM       : Max[{0}], Total[{1}], Used[{2}][{3,number,#.##}%], "
                           "Free[{4}][{5,number,#.##}%], Avail[{6}][{7,number,#.##}%]"),
            {QVariant::fromValue<qint64>(heap.getMax()),
             QVariant::fromValue<qint64>(heap.getTotal()),
             QVariant::fromValue<qint64>(heap.getUsed()), QVariant(heap.getUsedRatio()),
             QVariant::fromValue<qint64>(heap.getFree()), QVariant(heap.getFreeRatio()),
             QVariant::fromValue<qint64>(heap.getAvail()), QVariant(heap.getAvailRatio())});
}

void MemStatControler::_logPhysical()
{
    logInfo(QStringLiteral("  Physical : Total[{0}], Avail[{1}], Load[{2}%]"),
            {QVariant::fromValue<qint64>(i_statMem.getTotalPhys()),
             QVariant::fromValue<qint64>(i_statMem.getAvailPhys()),
             QVariant(i_statMem.getMemoryLoad())});
}

void MemStatControler::_logVirtual()
{
    logInfo(QStringLiteral("  Virtual  : Total[{0}], Avail[{1}]"),
            {QVariant::fromValue<qint64>(i_statMem.getTotalVirtual()),
             QVariant::fromValue<qint64>(i_statMem.getAvailVirtual())});
    logInfo(QStringLiteral("  PageFile : Total[{0}], Avail[{1}]"),
            {QVariant::fromValue<qint64>(i_statMem.getTotalPageFile()),
             QVariant::fromValue<qint64>(i_statMem.getAvailPageFile())});
}

void MemStatControler::_deliver(const Pending &pending)
{
    if (!pending.oHeap && !pending.oPhysical && !pending.oVirtual)
        return;
    std::vector<IfHeapStatListener *> heapListeners;
    std::vector<IfMemStatListener *> memListeners;
    {
        std::scoped_lock guard(i_oListenerLock);
        heapListeners = i_lstnHeap_l;
        memListeners = i_lstnMem_l;
    }
    // One failing listener does not keep the others from hearing of the change.
    const auto call = [](auto &&notify) {
        try {
            notify();
        } catch (...) {
            memStatControlerReportCaught();
        }
    };
    if (pending.oHeap) {
        const HeapStatEvent event(*pending.oHeap);
        for (auto it = heapListeners.rbegin(); it != heapListeners.rend(); ++it)
            call([&] { (*it)->capacityStatusChanged(event); });
    }
    if (pending.oPhysical) {
        const MemStatEvent event(*pending.oPhysical);
        for (auto it = memListeners.rbegin(); it != memListeners.rend(); ++it)
            call([&] { (*it)->physicalStatusChanged(event); });
    }
    if (pending.oVirtual) {
        const MemStatEvent event(*pending.oVirtual);
        for (auto it = memListeners.rbegin(); it != memListeners.rend(); ++it)
            call([&] { (*it)->virtualStatusChanged(event); });
    }
}

} // namespace kelp::foundation
