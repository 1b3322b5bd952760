// Temporary files a save writes beside its target ("<name>.XXXXXX") and the clean-up of those a
// killed process left. A save holds an exclusive flock on its temporary from its making until it
// is renamed into place or removed; the clean-up removes a temporary only after taking that lock
// itself without waiting, so it never removes one a live save (of this process or another) is
// still writing. Any thread.
#pragma once

#include <QtCore/QByteArray>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace kelp::vex {

// Makes and holds a temporary from pattern (ending in "XXXXXX", replaced by the name made): the
// open descriptor, whose lock lasts while it or a duplicate of it is open, or -1 with errno set.
inline int vexMakeHeldTemporary(QByteArray &pattern)
{
    for (int attempt = 0; attempt < 64; ++attempt) {
        QByteArray name = pattern;
        const int fd = ::mkostemp(name.data(), O_CLOEXEC);
        if (fd < 0)
            return -1;
        int locked = -1;
        do
            locked = ::flock(fd, LOCK_EX);
        while (locked != 0 && errno == EINTR);
        if (locked != 0) {
            const int error = errno;
            ::unlink(name.constData());
            ::close(fd);
            errno = error;
            return -1;
        }
        // A clean-up may have taken the name between its making and the lock: the name must
        // still be this file, else another is made.
        struct stat held {};
        struct stat named {};
        if (::fstat(fd, &held) == 0 && ::lstat(name.constData(), &named) == 0
            && held.st_dev == named.st_dev && held.st_ino == named.st_ino) {
            pattern = name;
            return fd;
        }
        ::close(fd);
    }
    errno = EEXIST;
    return -1;
}

// Removes path when it is a plain file (not a link, not a folder) that no live save holds.
// Whether it was removed.
inline bool vexRemoveUnheldTemporary(const QByteArray &path)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    bool removed = false;
    struct stat opened {};
    if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode)
        && ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        struct stat named {};
        if (::lstat(path.constData(), &named) == 0 && named.st_dev == opened.st_dev
            && named.st_ino == opened.st_ino)
            removed = ::unlink(path.constData()) == 0;
    }
    ::close(fd);
    return removed;
}

} // namespace kelp::vex
