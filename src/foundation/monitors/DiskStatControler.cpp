/*
 * Keeps the latest free-space reading of the job drive and compares it with a reserve from the
 * environment. Public calls go through refreshStatus(), which lets _refreshStatus() read and
 * compare under the monitor's lock and then hands a changed reading to _deliver() once that lock
 * is released. checkWorkSpace() builds on the same path and adds the operator's warning; creating
 * the singleton registers it as the work-space check. Exceptions from a reading or a listener are
 * reported here and do not reach the caller, so a failed refresh leaves the callers with the
 * reading held at that moment.
 */
#include "foundation/monitors/DiskStatControler.h"

#include "foundation/monitors/DiskStatEvent.h"
#include "foundation/monitors/IfDiskStatEnv.h"
#include "foundation/monitors/IfDiskStatListener.h"
#include "foundation/logging/IfMainWindowHolder.h"
#include "foundation/monitors/IfStatClock.h"
#include "foundation/lang/InstanceHolder.h"
#include "foundation/logging/MsgIssue.h"
#include "foundation/logging/MsgLocalizer.h"
#include "foundation/native/IfWorkSpace.h"
#include "foundation/native/NativeFileIo.h"
#include "foundation/logging/SimpleExceptionHandler.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <memory>

namespace kelp::foundation {

namespace {

struct ReaderSlot {
    std::mutex oLock;
    DiskStatControler::FreeSpaceReader fnRead;
};

ReaderSlot &readerSlot()
{
    static ReaderSlot c_oSlot;
    return c_oSlot;
}

std::int64_t readFreeSpace(const QString &path)
{
    // Without a job root there is no drive to ask about; the library would only report an
    // empty path as an error.
    if (path.isEmpty())
        return -1;
    // The reader is copied under the slot's lock and called after its release, so a slow read does
    // not block setFreeSpaceReader(), and a reader may itself call that without deadlock.
    DiskStatControler::FreeSpaceReader read;
    {
        ReaderSlot &slot = readerSlot();
        std::scoped_lock guard(slot.oLock);
        read = slot.fnRead;
    }
    return read ? read(path) : NativeFileIo::getInstance().getDiskFreeSpace(path);
}

// Called from catch blocks, while the exception is still current. A failure of the reporting
// itself is swallowed so that it cannot escape from there.
void diskStatControlerReportCaught()
{
    try {
        SimpleExceptionHandler::handleCurrent();
    } catch (...) {
    }
}

} // namespace

DiskStatControler &DiskStatControler::getInstance()
{
    return InstanceHolder<DiskStatControler>::get([] {
        installAsWorkSpace();
        return new DiskStatControler;
    });
}

void DiskStatControler::installAsWorkSpace()
{
    // The check looks the singleton up on each call instead of capturing it, so it follows a new
    // instance after disposeInstance().
    IfWorkSpace::setCheck([] { return getInstance().checkWorkSpace(); });
}

void DiskStatControler::disposeInstance()
{
    InstanceHolder<DiskStatControler>::dispose();
}

DiskStatControler::FreeSpaceReader DiskStatControler::setFreeSpaceReader(FreeSpaceReader reader)
{
    ReaderSlot &slot = readerSlot();
    std::scoped_lock guard(slot.oLock);
    // After the swap the by-value parameter holds the reader installed before, which is what the
    // caller gets back.
    std::swap(slot.fnRead, reader);
    return reader;
}

bool DiskStatControler::isNoRoomError(int error)
{
    return IfWorkSpace::isNoRoomError(error);
}

void DiskStatControler::noteNoRoom()
{
    IfWorkSpace::noteNoRoom();
}

std::uint64_t DiskStatControler::getShortCount()
{
    return IfWorkSpace::getShortCount();
}

DiskStatControler::DiskStatControler()
{
    try {
        const IfDiskStatEnv &env = IfDiskStatEnv::getInstance();
        const QString root = env.getJobRootDirectory();
        const std::int64_t total =
            root.isEmpty() ? -1 : NativeFileIo::getInstance().getDiskSpace(root);
        i_statDisk = DiskStat(env.getJobDrive(), total);
        i_statDiskPrev = i_statDisk;
        std::scoped_lock guard(i_oLock);
        _refreshStatus();  // nobody listens yet
    } catch (...) {
        diskStatControlerReportCaught();
    }
}

void DiskStatControler::removeDiskStatListener(IfDiskStatListener *listener)
{
    std::scoped_lock guard(i_oListenerLock);
    const auto found = std::find(i_lstnDisk_l.begin(), i_lstnDisk_l.end(), listener);
    if (found != i_lstnDisk_l.end())
        i_lstnDisk_l.erase(found);
}

void DiskStatControler::refreshStatus()
{
    // Declared outside the try block so that it outlives the lock, and listeners run without it.
    std::optional<DiskStat> changed;
    try {
        std::scoped_lock guard(i_oLock);
        changed = _refreshStatus();
    } catch (...) {
        diskStatControlerReportCaught();
    }
    if (changed)
        _deliver(*changed);
}

bool DiskStatControler::isNoMoreWorkSpace()
{
    refreshStatus();
    return getStatus().getFree() < IfDiskStatEnv::getInstance().queryDiskKeepByte();
}

bool DiskStatControler::isNoMoreWorkSpaceNow()
{
    {
        std::scoped_lock guard(i_oLock);
        // Forgetting the time makes the next refresh read. The lock is released first, because
        // listeners run inside the call below; a refresh by another thread in between also reads
        // after this point.
        i_tmLastRefresh.reset();
    }
    return isNoMoreWorkSpace();
}

DiskStat DiskStatControler::getStatus() const
{
    std::scoped_lock guard(i_oLock);
    return i_statDisk;
}

void DiskStatControler::fireCapacityStatusChanged()
{
    _deliver(getStatus());
}

bool DiskStatControler::checkWorkSpace()
{
    // Stays false when anything below throws, so a failed check counts as no room.
    bool result = false;
    try {
        refreshStatus();
        const DiskStat reading = getStatus();
        const IfDiskStatEnv &env = IfDiskStatEnv::getInstance();
        if (reading.getFree() >= env.queryDiskKeepByte()) {
            result = true;
        } else {
            const QString text = MsgIssue::connect(
                MsgLocalizer::getFormatString(
                    QStringLiteral("EJ2_APP012_NO_MORE_DISKSPACE"),
                    {reading.getDriveLetter(), QString::number(env.getDiskKeepGb())}),
                MsgLocalizer::getString(QStringLiteral("AJ0_APP013_EXPAND_DISPSPACE")));
            IfMainWindowHolder &mainWindow = IfMainWindowHolder::getInstance();
            if (mainWindow.exists())
                mainWindow.showWarning(text);
            else
                MsgIssue::warning(text);
        }
    } catch (...) {
        diskStatControlerReportCaught();
    }
    return result;
}

void DiskStatControler::addDiskStatListener(IfDiskStatListener *listener)
{
    if (!listener)
        return;
    std::scoped_lock guard(i_oListenerLock);
    i_lstnDisk_l.push_back(listener);
}

std::optional<DiskStat> DiskStatControler::_refreshStatus()
{
    const std::int64_t now = IfStatClock::getInstance().currentMillis();
    // The caller holds i_oLock. With a last reading at 10000, a call at 12999 returns nothing and
    // one at 13000 reads again.
    if (i_tmLastRefresh && now - *i_tmLastRefresh < MIN_REFRESH_INTVL_MSEC)
        return std::nullopt;
    i_statDiskPrev = i_statDisk;
    // The drive letter and size stay those of the creation; the free space follows the job
    // root the environment names now.
    const IfDiskStatEnv &env = IfDiskStatEnv::getInstance();
    i_statDisk.setFree(readFreeSpace(env.getJobRootDirectory()));
    // Stamped after the read, so a read that throws does not start the waiting time and the next
    // call tries again.
    i_tmLastRefresh = now;
    // Counted before the test for a change, so a drive that stays short at the same figure still
    // adds one per reading.
    if (i_statDisk.getFree() < env.queryDiskKeepByte())
        IfWorkSpace::noteNoRoom();
    if (!i_statDisk.isCapacityStatusChanged(&i_statDiskPrev))
        return std::nullopt;
    return i_statDisk;
}

void DiskStatControler::_deliver(const DiskStat &reading)
{
    // Iterating over a copy lets a listener add or remove listeners during the call; such a change
    // takes effect with the next delivery.
    std::vector<IfDiskStatListener *> listeners;
    {
        std::scoped_lock guard(i_oListenerLock);
        listeners = i_lstnDisk_l;
    }
    const DiskStatEvent event(reading);
    for (auto it = listeners.rbegin(); it != listeners.rend(); ++it) {
        // One failing listener does not keep the others from hearing of the change.
        try {
            (*it)->capacityStatusChanged(event);
        } catch (...) {
            diskStatControlerReportCaught();
        }
    }
}

} // namespace kelp::foundation
