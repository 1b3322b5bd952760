/*
 * Watches one folder through inotify and turns kernel events into observer calls, looping on the
 * calling thread until the observer asks to stop or the watch fails. watchFolder sets up the
 * descriptor and the watch, then alternates between queryStop and a short poll. drainEvents
 * empties the queue and reduces it to one verdict, which decides between another round,
 * inspectFolder and the end.
 */
#include "VexFolderWatch.h"

#include "vex/VexErrorId.h"

#include <QtCore/QFile>

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>

namespace kelp::vex {
namespace {

constexpr int ERR_WATCH = 0x149;
// The longest wait between two stop queries.
constexpr int STOP_POLL_MS = 100;

int fail(IfVexCallback *cb, int code, const QString &add)
{
    if (cb)
        cb->notifyError(vexErrorId(ERR_WATCH), code, add, QStringLiteral(__FILE__), __LINE__);
    return VEX_FAILED;
}

// The inotify descriptor, closed on every way out.
class Notifier {
public:
    Notifier() : i_iFd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {}
    ~Notifier()
    {
        if (i_iFd >= 0)
            ::close(i_iFd);
    }
    Notifier(const Notifier &) = delete;
    Notifier &operator=(const Notifier &) = delete;
    int fd() const { return i_iFd; }

private:
    const int i_iFd;
};

enum class Drain { Quiet, Changed, Gone, Error };

// Reads every pending event; says whether the folder changed or went away.
Drain drainEvents(int fd)
{
    // The loop below casts straight into these bytes, so they need the alignment of inotify_event.
    alignas(inotify_event) char buffer[16 * 1024];
    bool changed = false;
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            // The descriptor is non-blocking, so an emptied queue shows up here; a blocking read
            // would hang and keep queryStop from being asked.
            if (errno == EAGAIN || errno == EWOULDBLOCK)
                break;
            return Drain::Error;
        }
        if (got == 0)
            break;
        for (ssize_t at = 0; at < got;) {
            const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
            // len counts the padding after the name: "a.txt" takes 16 bytes behind the 16-byte
            // header, so the next event starts 32 bytes on.
            at += ssize_t(sizeof(inotify_event) + event->len);
            if (event->mask & (IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED | IN_UNMOUNT))
                return Drain::Gone;
            // A lost queue means unknown changes: the observer scans anyway.
            if (event->mask & (IN_CLOSE_WRITE | IN_MOVED_TO | IN_Q_OVERFLOW))
                changed = true;
            else if ((event->mask & IN_CREATE) && (event->mask & IN_ISDIR))
                changed = true;
        }
    }
    return changed ? Drain::Changed : Drain::Quiet;
}

} // namespace

int watchFolder(IfVexCallback *cb, const QString &folder, IfVexFolderObserver *observer,
                bool failAtOnce)
{
    // With no observer there is nobody to notify, so this failure alone skips notifyStop.
    if (!observer)
        return fail(cb, EINVAL, folder);
    if (failAtOnce) {
        fail(cb, EIO, folder);
        observer->notifyStop();
        return VEX_FAILED;
    }
    const Notifier notifier;
    if (notifier.fd() < 0) {
        fail(cb, errno, folder);
        observer->notifyStop();
        return VEX_FAILED;
    }
    // IN_CREATE is needed for sub-folders; drainEvents ignores it for plain files, which count
    // once closed after writing. IN_ONLYDIR makes the call below fail when the path is not a
    // folder.
    constexpr uint32_t mask = IN_CLOSE_WRITE | IN_MOVED_TO | IN_CREATE | IN_DELETE_SELF
        | IN_MOVE_SELF | IN_ONLYDIR;
    if (::inotify_add_watch(notifier.fd(), QFile::encodeName(folder).constData(), mask) < 0) {
        fail(cb, errno, folder);
        observer->notifyStop();
        return VEX_FAILED;
    }
    // The watch is in place before the observer hears of it, so nothing the observer does
    // after notifyStart goes unseen.
    observer->notifyStart();
    int result = VEX_SUCCESS;
    while (!observer->queryStop()) {
        pollfd ready{notifier.fd(), POLLIN, 0};
        const int count = ::poll(&ready, 1, STOP_POLL_MS);
        if (count < 0) {
            if (errno == EINTR)
                continue;
            result = fail(cb, errno, folder);
            break;
        }
        if (count == 0)
            continue;
        const Drain drained = drainEvents(notifier.fd());
        if (drained == Drain::Error) {
            // This errno still comes from the failed read, so no call that may change it belongs
            // in between.
            result = fail(cb, errno, folder);
            break;
        }
        if (drained == Drain::Gone) {
            result = fail(cb, ENOENT, folder);
            break;
        }
        // A burst of events drained together gives one inspectFolder; changes made while it runs
        // queue up for the next poll.
        if (drained == Drain::Changed)
            observer->inspectFolder();
    }
    observer->notifyStop();
    return result;
}

} // namespace kelp::vex
