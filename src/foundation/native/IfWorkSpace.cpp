/*
 * Holds the installed work-space check behind a mutex and a separate atomic count of writes that
 * found no room. The two share no state, so noting a shortage never waits for a check.
 */
#include "foundation/native/IfWorkSpace.h"

#include <atomic>
#include <cerrno>
#include <mutex>
#include <stdexcept>
#include <utility>

namespace kelp::foundation {

namespace {

struct CheckSlot {
    std::mutex oLock;
    IfWorkSpace::Check fnCheck;
};

CheckSlot &checkSlot()
{
    static CheckSlot c_oSlot;
    return c_oSlot;
}

std::atomic<std::uint64_t> &workSpaceShortCount()
{
    static std::atomic<std::uint64_t> c_iShort{0};
    return c_iShort;
}

} // namespace

IfWorkSpace::Check IfWorkSpace::setCheck(Check check)
{
    CheckSlot &slot = checkSlot();
    std::scoped_lock guard(slot.oLock);
    std::swap(slot.fnCheck, check);
    return check;
}

bool IfWorkSpace::checkWorkSpace()
{
    // The check is copied under the lock and run after it is released, so a slow check does not
    // hold up setCheck() and may even call it. A copy already taken can still run after its
    // removal.
    Check check;
    {
        CheckSlot &slot = checkSlot();
        std::scoped_lock guard(slot.oLock);
        check = slot.fnCheck;
    }
    if (!check)
        throw std::logic_error("no disk monitor is installed to check the work space");
    return check();
}

bool IfWorkSpace::isNoRoomError(int error)
{
    return error == ENOSPC || error == EDQUOT;
}

void IfWorkSpace::noteNoRoom()
{
    ++workSpaceShortCount();
}

std::uint64_t IfWorkSpace::getShortCount()
{
    return workSpaceShortCount().load();
}

} // namespace kelp::foundation
