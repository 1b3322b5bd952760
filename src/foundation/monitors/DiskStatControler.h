// Free space of the job drive against the reserve of the environment document, read at most
// every MIN_REFRESH_INTVL_MSEC, with the status bar's disk panel as listener. Any thread (GUI,
// command workers, the engines' call-backs); created on first use and kept until the process
// ends.
// Locks: the monitor's lock serialises refreshes; the listener lock guards the listener list
// only and is never held while the monitor's lock is taken. Listeners and the operator's warning
// run after both are released.
#pragma once

#include "foundation/monitors/DiskStat.h"

#include <QtCore/QString>

#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

namespace kelp::foundation {

class IfDiskStatListener;

class DiskStatControler {
public:
    // Minimum age of the free-space figure before it is read again.
    static constexpr int MIN_REFRESH_INTVL_MSEC = 3000;

    // Free bytes of the drive holding the path; -1 when they cannot be read.
    using FreeSpaceReader = std::function<std::int64_t(const QString &path)>;

    // Created on the first call under the class lock.
    static DiskStatControler &getInstance();
    // Makes this monitor the native bridge's work-space check (the first getInstance() does it
    // too).
    static void installAsWorkSpace();
    // Tests: drops the singleton; the next getInstance() creates a new one. A reference obtained
    // before stays valid.
    static void disposeInstance();
    // Tests: replaces where the free space comes from (a drive's free space cannot be set to the
    // byte); an empty function restores the native file library. Returns the one installed
    // before.
    static FreeSpaceReader setFreeSpaceReader(FreeSpaceReader reader);

    // Whether a failed write's errno tells of no room on its drive (ENOSPC, EDQUOT).
    static bool isNoRoomError(int error);
    // Tells that a write failed for want of room (a wrapper's library reported it).
    static void noteNoRoom();
    // How often, in this process so far, a write failed for want of room or a reading found
    // less than the reserve free (or none to read). A step that compares the count at its end
    // with the one at its start knows whether the disk was short meanwhile, however much room
    // its own failure gave back.
    static std::uint64_t getShortCount();

    DiskStatControler(const DiskStatControler &) = delete;
    DiskStatControler &operator=(const DiskStatControler &) = delete;

    void removeDiskStatListener(IfDiskStatListener *listener);
    // Reads the free space of the job root's drive unless the last reading is younger than
    // MIN_REFRESH_INTVL_MSEC, and tells the listeners when it changed.
    void refreshStatus();
    // Refreshes, then true when less than the reserve is free.
    bool isNoMoreWorkSpace();
    // The same with the free space read now, however young the last reading: for a decision
    // that lets a later step delete something.
    bool isNoMoreWorkSpaceNow();
    DiskStat getStatus() const;
    // Tells every listener the current reading (after the reserve was changed).
    void fireCapacityStatusChanged();
    // Refreshes, then true when the reserve is free; otherwise warns the operator (in the main
    // window once it exists, else in a modal dialog) and answers false. An unreadable free
    // space counts as none.
    bool checkWorkSpace();
    // A listener stays registered (and alive) until removed; the last registered is called
    // first.
    void addDiskStatListener(IfDiskStatListener *listener);

private:
    DiskStatControler();

    // The reading to tell the listeners, when it changed.
    std::optional<DiskStat> _refreshStatus();
    void _deliver(const DiskStat &reading);

    mutable std::recursive_mutex i_oLock;
    DiskStat i_statDisk;
    DiskStat i_statDiskPrev;
    // None until the first refresh, which therefore always reads.
    std::optional<std::int64_t> i_tmLastRefresh;

    std::mutex i_oListenerLock;
    std::vector<IfDiskStatListener *> i_lstnDisk_l;
};

} // namespace kelp::foundation
