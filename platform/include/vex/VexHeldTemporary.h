// Temporary files a save writes beside its target ("<name>.XXXXXX") and the clean-up of those a
// killed process left. A save holds an exclusive flock on its temporary from its making until it
// is renamed into place or removed; the clean-up removes a temporary only after taking that lock
// itself without waiting, so it never removes one a live save (of this process or another) is
// still writing. Any thread.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QRandomGenerator>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace kelp::vex {

// Makes and holds a temporary in the folder dir (a descriptor, or AT_FDCWD for a path from the
// working folder) from pattern (ending in "XXXXXX", replaced by the name made): the open
// descriptor, whose lock lasts while it or a duplicate of it is open, or -1 with errno set. The
// name is never a link followed.
inline int vexMakeHeldTemporaryAt(int dir, QByteArray &pattern)
{
    static const char c_letters[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    if (!pattern.endsWith("XXXXXX")) {
        errno = EINVAL;
        return -1;
    }
    for (int attempt = 0; attempt < 64; ++attempt) {
        QByteArray name = pattern;
        for (qsizetype i = name.size() - 6; i < name.size(); ++i)
            name[i] = c_letters[QRandomGenerator::global()->bounded(int(sizeof c_letters - 1))];
        const int fd = ::openat(dir, name.constData(),
                                O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return -1;
        }
        int locked = -1;
        do
            locked = ::flock(fd, LOCK_EX);
        while (locked != 0 && errno == EINTR);
        if (locked != 0) {
            const int error = errno;
            ::unlinkat(dir, name.constData(), 0);
            ::close(fd);
            errno = error;
            return -1;
        }
        // A clean-up may have taken the name between its making and the lock: the name must
        // still be this file, else another is made.
        struct stat held {};
        struct stat named {};
        if (::fstat(fd, &held) == 0
            && ::fstatat(dir, name.constData(), &named, AT_SYMLINK_NOFOLLOW) == 0
            && held.st_dev == named.st_dev && held.st_ino == named.st_ino) {
            pattern = name;
            return fd;
        }
        ::close(fd);
    }
    errno = EEXIST;
    return -1;
}

// The same from the working folder.
inline int vexMakeHeldTemporary(QByteArray &pattern)
{
    return vexMakeHeldTemporaryAt(AT_FDCWD, pattern);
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
