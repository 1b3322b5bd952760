#include "foundation/monitors/CpuStatControler.h"

#include "foundation/monitors/CpuStatEvent.h"
#include "foundation/monitors/IfCpuStatListener.h"
#include "foundation/monitors/IfStatClock.h"
#include "foundation/lang/InstanceHolder.h"
#include "foundation/logging/SimpleExceptionHandler.h"
#include "foundation/logging/ThreadOwner.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <optional>

namespace kelp::foundation {

namespace {

void cpuStatControlerReportCaught()
{
    try {
        SimpleExceptionHandler::handleCurrent();
    } catch (...) {
    }
}

} // namespace

CpuStatControler &CpuStatControler::getInstance()
{
    return InstanceHolder<CpuStatControler>::get([] { return new CpuStatControler; });
}

bool CpuStatControler::isExistInstance()
{
    return InstanceHolder<CpuStatControler>::peek() != nullptr;
}

void CpuStatControler::disposeInstance()
{
    // Outside the holder's lock: the timer's last run may still be asking whether we exist.
    if (CpuStatControler *dropped = InstanceHolder<CpuStatControler>::dispose())
        dropped->stopPeriodicalUpdate();
}

CpuStatControler::CpuStatControler()
{
    startPeriodicalUpdate();
}

CpuStatControler::~CpuStatControler()
{
    stopPeriodicalUpdate();
}

void CpuStatControler::stopPeriodicalUpdate()
{
    std::jthread timer;
    {
        std::scoped_lock guard(i_oTimerLock);
        timer = std::move(i_oTimer);
    }
    if (!timer.joinable())
        return;
    timer.request_stop();
    // A listener on the timer thread that stops the timer cannot wait for its own thread: the
    // owner of the program's threads joins it at shut-down.
    if (timer.get_id() == std::this_thread::get_id())
        ThreadOwner::getInstance().adopt(std::move(timer));
    else
        timer.join();
}

void CpuStatControler::startPeriodicalUpdate()
{
    stopPeriodicalUpdate();
    std::scoped_lock guard(i_oTimerLock);
    i_oTimer = std::jthread([this](std::stop_token stop) { _runTimer(stop); });
}

void CpuStatControler::removeCpuStatListener(IfCpuStatListener *listener)
{
    std::scoped_lock guard(i_oListenerLock);
    const auto found = std::find(i_lstnCpu_l.begin(), i_lstnCpu_l.end(), listener);
    if (found != i_lstnCpu_l.end())
        i_lstnCpu_l.erase(found);
}

void CpuStatControler::refreshStatus()
{
    std::optional<CpuStat> changed;
    try {
        std::scoped_lock guard(i_oLock);
        i_statCpuPrev = i_statCpu;
        i_statCpu.refreshStatus();
        if (i_statCpu.isUsageStatusChanged(&i_statCpuPrev))
            changed = i_statCpu;
    } catch (...) {
        cpuStatControlerReportCaught();
    }
    if (changed)
        _deliver(*changed);
}

CpuStat CpuStatControler::getStatus() const
{
    std::scoped_lock guard(i_oLock);
    return i_statCpu;
}

void CpuStatControler::fireUsageStatusChanged()
{
    _deliver(getStatus());
}

void CpuStatControler::addCpuStatListener(IfCpuStatListener *listener)
{
    if (!listener)
        return;
    std::scoped_lock guard(i_oListenerLock);
    i_lstnCpu_l.push_back(listener);
}

void CpuStatControler::_runTimer(std::stop_token stop)
{
    // Fixed delay: the next run starts a period after this one ended, so slow readings never
    // pile up.
    do {
        if (stop.stop_requested())
            return;
        try {
            refreshStatus();
        } catch (...) {
            cpuStatControlerReportCaught();
        }
    } while (IfStatClock::getInstance().waitPeriod(
        std::chrono::milliseconds(INTVL_STAT_TIMER_MSEC), stop));
}

void CpuStatControler::_deliver(const CpuStat &reading)
{
    std::vector<IfCpuStatListener *> listeners;
    {
        std::scoped_lock guard(i_oListenerLock);
        listeners = i_lstnCpu_l;
    }
    const CpuStatEvent event(reading);
    for (auto it = listeners.rbegin(); it != listeners.rend(); ++it) {
        // One failing listener does not keep the others from hearing of the change.
        try {
            (*it)->usageStatusChanged(event);
        } catch (...) {
            cpuStatControlerReportCaught();
        }
    }
}

} // namespace kelp::foundation
