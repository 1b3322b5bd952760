/*
 * Repeats a caller's attempt until it succeeds or the operator answers no. Both loops share one
 * question step, and the quiet one puts a series of attempts, with pauses and memory reclaiming,
 * before each question. The replaceable pause is the only state kept between calls; a mutex guards
 * it, so loops on several threads can read it while another thread swaps it.
 */
#include "foundation/files/FileOperationRetry.h"

#include "foundation/files/FileOperation.h"
#include "foundation/lang/IfMemoryReclaimer.h"
#include "foundation/logging/MsgIssue.h"
#include "foundation/logging/MsgLocalizer.h"

#include <mutex>
#include <thread>
#include <utility>

namespace kelp::foundation {

namespace {

struct SleeperSlot {
    std::mutex oLock;
    FileOperationRetry::Sleeper fnSleep;
};

SleeperSlot &sleeperSlot()
{
    // Built on first use, which C++ makes thread-safe, so no start-up order matters.
    static SleeperSlot c_oSlot;
    return c_oSlot;
}

void reclaimMemory()
{
    IfMemoryReclaimer::getInstance().forceGc();
}

} // namespace

bool FileOperationRetry::askOnFailure(const Attempt &attempt, const QString &key,
                                      const QVariantList &arguments)
{
    for (;;) {
        if (attempt())
            return true;
        if (!_askRepeat(key, arguments))
            return false;
    }
}

bool FileOperationRetry::reclaimThenAsk(const Attempt &attempt, const QString &key,
                                        const QVariantList &arguments)
{
    for (;;) {
        reclaimMemory();
        int count = 0;
        do {
            if (attempt())
                return true;
            // Also runs after the last failure of a series: were MAX_GC_RETRY 3, a failed series
            // would make 3 attempts, 3 pauses and 4 reclaims before the question.
            _pause(FileOperation::GC_INTVL);
            ++count;
            reclaimMemory();
        } while (count < FileOperation::MAX_GC_RETRY);
        if (!_askRepeat(key, arguments))
            return false;
    }
}

FileOperationRetry::Sleeper FileOperationRetry::setSleeper(Sleeper sleeper)
{
    SleeperSlot &slot = sleeperSlot();
    std::scoped_lock lock(slot.oLock);
    return std::exchange(slot.fnSleep, std::move(sleeper));
}

bool FileOperationRetry::_askRepeat(const QString &key, const QVariantList &arguments)
{
    const QString text =
        MsgIssue::concat(MsgLocalizer::getFormatString(key, arguments),
                         MsgLocalizer::getString(QStringLiteral("CJ0_MSC001_RETRY")));
    return MsgIssue::warningYesNo(text) != MsgIssue::NO_OPTION;
}

void FileOperationRetry::_pause(std::chrono::milliseconds interval)
{
    Sleeper sleeper;
    {
        // The hook is copied under the lock and called after its release, so a long sleep holds up
        // neither other threads nor setSleeper().
        SleeperSlot &slot = sleeperSlot();
        std::scoped_lock lock(slot.oLock);
        sleeper = slot.fnSleep;
    }
    // A plain sleep, not a busy wait: it gives whoever holds the file time to let go.
    if (sleeper)
        sleeper(interval);
    else
        std::this_thread::sleep_for(interval);
}

} // namespace kelp::foundation
