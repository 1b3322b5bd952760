// What the native bridge asks of the disk monitor, which reads the disk through the bridge and so
// sits above it: whether the job drive still keeps its reserve while a library writes, and the
// count of writes that failed for want of room. The disk monitor installs its check when it is
// made; the start-up installs it before any library runs. Any thread.
#pragma once

#include <cstdint>
#include <functional>

namespace kelp::foundation {

class IfWorkSpace {
public:
    // True when the reserve is free; otherwise the check has warned the operator.
    using Check = std::function<bool()>;

    // Installs the check (an empty one removes it). Returns the one installed before.
    static Check setCheck(Check check);
    // The installed check's answer. Throws std::logic_error when none is installed: a program
    // that lets a library write without its disk monitor is wired wrongly.
    static bool checkWorkSpace();

    // Whether a failed write's errno tells of no room on its drive (ENOSPC, EDQUOT).
    static bool isNoRoomError(int error);
    // Tells that a write failed for want of room, or a reading found less than the reserve.
    static void noteNoRoom();
    // How often, in this process so far, noteNoRoom() was called.
    static std::uint64_t getShortCount();
};

} // namespace kelp::foundation
