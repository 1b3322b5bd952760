// Stand-in of the file library on Linux. File operations, disk figures and folder watching are
// real (POSIX calls and inotify); shares are only recorded in a persisted table (KELP_SHARES,
// default "kelp-shares.json" in the user's configuration folder):
//   { "shares": { "<name>": { "path": "<folder>", "comment": "..." } } }
// The Windows folder is a folder of ours, "<installation>/Windows", and a file's version comes
// from a small resource file beside it, "<file>.version", holding "a.b.c.d".
#include "VexFolderWatch.h"

#include "vex/VexErrorId.h"
#include "vex/VexFailSwitch.h"
#include "vex/VexFileIo7.h"
#include "vex/VexHeldTemporary.h"
#include "vex/VexStandIn.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonObject>
#include <QtCore/QStringList>
#include <QtCore/QThread>

#include <fcntl.h>
#include <csignal>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <climits>
#include <cerrno>
#include <cstdio>
#include <mutex>
#include <vector>

namespace kelp::vex {
namespace {

const QString LIBRARY = QStringLiteral("VexFileIo7");

constexpr int ERR_REMOVE_SHARE = 0x141;
constexpr int ERR_REMOVE_FILE = 0x142;
constexpr int ERR_REMOVE_DIRECTORY = 0x143;
constexpr int ERR_MOVE = 0x144;
constexpr int ERR_IS_SHARING = 0x145;
constexpr int ERR_WINDOWS_DIR = 0x146;
constexpr int ERR_VERSION = 0x147;
constexpr int ERR_DISK = 0x148;
constexpr int ERR_COPY = 0x14a;
constexpr int ERR_ADD_SHARE = 0x14b;
constexpr int ERR_INITIALIZE = 0x14c;
constexpr int ERR_IS_USING = 0x14d;

constexpr std::size_t COPY_BUFFER = 1 << 20;

int fail(IfVexCallback *cb, int detail, int code, const QString &add)
{
    if (cb)
        cb->notifyError(vexErrorId(detail), code, add, QStringLiteral(__FILE__), __LINE__);
    return VEX_FAILED;
}

bool shouldFail(const char *operation)
{
    return vexShouldFail(LIBRARY, QString::fromLatin1(operation));
}

QByteArray native(const QString &path)
{
    return QFile::encodeName(path);
}

// "a -> b" for messages about two paths.
QString twoPaths(const QString &a, const QString &b)
{
    return a + QStringLiteral(" -> ") + b;
}

// A share name becomes a key of the share table and, on the real system, a network name: one
// component only.
bool isShareName(const QString &name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (const QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 0x20
            || c.unicode() == 0x7f)
            return false;
    }
    return true;
}

// Absolute, clean and, when the folder exists, with links resolved, so one folder has one form.
QString folderKey(const QString &folder)
{
    const QFileInfo info(folder);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

QString findShare(const QJsonObject &shares, const QString &name)
{
    for (auto it = shares.begin(); it != shares.end(); ++it) {
        if (it.key().compare(name, Qt::CaseInsensitive) == 0)
            return it.key();
    }
    return QString();
}

// Nearest existing folder on the path, so the drive of a folder not made yet can be read.
QString existingAncestor(const QString &path)
{
    QFileInfo info(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
    while (!info.exists()) {
        const QString parent = info.absolutePath();
        if (parent == info.absoluteFilePath())
            break;
        info = QFileInfo(parent);
    }
    return info.absoluteFilePath();
}

// Syncs a folder so a rename into it survives a power cut; 0 or an errno.
int syncFolderOf(const QString &path)
{
    const int fd = ::open(native(QFileInfo(path).absolutePath()).constData(),
                          O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    const int error = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    return error;
}

// A test holds a copy half way while this entry is listed (a drop or a kill meanwhile).
bool isCopyHeld()
{
    return vexFailEntries().contains(QStringLiteral("VexFileIo7.moveFileInto.hold"));
}

// Copies the bytes of in into out; 0 or an errno. With held, it waits between blocks while a
// test holds the copy.
int copyBytes(int in, int out, bool held = false)
{
    std::vector<char> buffer(COPY_BUFFER);
    for (;;) {
        const ssize_t got = ::read(in, buffer.data(), buffer.size());
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (got == 0)
            return 0;
        for (ssize_t done = 0; done < got;) {
            const ssize_t put = ::write(out, buffer.data() + done, std::size_t(got - done));
            if (put < 0) {
                if (errno != EINTR)
                    return errno;
                continue;
            }
            done += put;
        }
        while (held && isCopyHeld())
            QThread::msleep(5);
    }
}

// Copies the bytes, times and permission bits of a regular file. 0 on success, else an errno.
// The copy goes to a temporary name beside the target, is synced (unless the caller syncs it
// later) and renamed over it, so a crash or a full disk leaves the old target whole; on failure
// only the temporary is removed.
// moved: the source as a move looked at it; the copy then never follows a link and copies
// only that very file, whatever the name was swapped for meanwhile.
int copyRegularFile(const QString &source, const QString &target, bool replace, bool sync,
                    const struct stat *moved = nullptr)
{
    const int in = ::open(native(source).constData(),
                          O_RDONLY | O_CLOEXEC | (moved ? O_NOFOLLOW | O_NONBLOCK : 0));
    if (in < 0)
        return errno;
    struct stat sourceStat {};
    if (::fstat(in, &sourceStat) != 0 || !S_ISREG(sourceStat.st_mode)) {
        const int error = S_ISDIR(sourceStat.st_mode) ? EISDIR : (errno ? errno : EINVAL);
        ::close(in);
        return error;
    }
    if (moved && (sourceStat.st_dev != moved->st_dev || sourceStat.st_ino != moved->st_ino)) {
        ::close(in);
        return ESTALE;
    }
    struct stat targetStat {};
    if (::stat(native(target).constData(), &targetStat) == 0) {
        int error = 0;
        if (targetStat.st_dev == sourceStat.st_dev && targetStat.st_ino == sourceStat.st_ino)
            error = EINVAL;
        else if (S_ISDIR(targetStat.st_mode))
            error = EISDIR;
        else if (!replace)
            error = EEXIST;
        if (error) {
            ::close(in);
            return error;
        }
    }
    QByteArray temp = native(QFileInfo(target).absoluteFilePath() + QStringLiteral(".XXXXXX"));
    // Held until renamed or removed, so a clean-up of leftovers beside it never takes it.
    const int out = vexMakeHeldTemporary(temp);
    if (out < 0) {
        const int error = errno;
        ::close(in);
        return error;
    }
    const int hold = ::fcntl(out, F_DUPFD_CLOEXEC, 0);
    int error = copyBytes(in, out);
    ::close(in);
    if (!error) {
        // Windows keeps the last-write time on copy; newer-than tests rely on it.
        const timespec times[2] = {sourceStat.st_atim, sourceStat.st_mtim};
        ::futimens(out, times);
        ::fchmod(out, sourceStat.st_mode & 07777);
        if (sync && ::fdatasync(out) != 0)
            error = errno;
    }
    if (::close(out) != 0 && !error)
        error = errno;
    if (!error) {
        // Without replacement the name must still be free: link() refuses an existing one.
        if (replace ? ::rename(temp.constData(), native(target).constData()) != 0
                    : ::link(temp.constData(), native(target).constData()) != 0)
            error = errno;
    }
    if (error || !replace)
        ::unlink(temp.constData());
    if (hold >= 0)
        ::close(hold);
    if (!error && sync)
        error = syncFolderOf(target);
    return error;
}


// The folder as it stands now, opened without following a link in its place: -1 with errno set
// when it is no real folder, or when what was opened resolves to any path but folder itself
// (a link further up), so what was checked by that path is what is written to.
int openOwnFolder(const QString &folder)
{
    const QByteArray path = native(QDir::cleanPath(folder));
    const int fd = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return -1;
    char resolved[PATH_MAX];
    const QByteArray proc = "/proc/self/fd/" + QByteArray::number(fd);
    const ssize_t length = ::readlink(proc.constData(), resolved, sizeof resolved - 1);
    if (length <= 0 || QByteArray(resolved, int(length)) != path) {
        ::close(fd);
        errno = ELOOP;
        return -1;
    }
    return fd;
}

// Removes name from the folder only while it is still the file held (a client may have put
// another there meanwhile).
void unlinkIfSame(int dir, const QByteArray &name, const struct stat &ours)
{
    struct stat named {};
    if (::fstatat(dir, name.constData(), &named, AT_SYMLINK_NOFOLLOW) == 0
        && named.st_dev == ours.st_dev && named.st_ino == ours.st_ino)
        ::unlinkat(dir, name.constData(), 0);
}

// moveFileInto's work: 0 or an errno. acrossDrives skips the rename, as if the folder lay on
// another drive (a test's switch).
int moveIntoFolder(const QString &source, const QString &folder, const QString &nameText,
                   const QString &stagingText, bool acrossDrives)
{
    if (!isShareName(nameText) || !isShareName(stagingText))
        return EINVAL;
    const QByteArray name = native(nameText);
    const QByteArray staging = native(stagingText);
    struct stat sourceStat {};
    if (::lstat(native(source).constData(), &sourceStat) != 0)
        return errno;
    const int dir = openOwnFolder(folder);
    if (dir < 0)
        return errno;
    const auto done = [dir](int error) {
        if (!error && ::fsync(dir) != 0)
            error = errno;
        ::close(dir);
        return error;
    };
    if (!acrossDrives) {
        if (::renameat2(AT_FDCWD, native(source).constData(), dir, name.constData(),
                        RENAME_NOREPLACE)
            == 0)
            return done(0);
        const int renameError = errno;
        if (renameError == EINVAL || renameError == ENOSYS) {
            // A file system without the no-replace form: a link never replaces either.
            if (::linkat(AT_FDCWD, native(source).constData(), dir, name.constData(), 0) != 0)
                return done(errno);
            if (::unlink(native(source).constData()) != 0) {
                const int error = errno;
                unlinkIfSame(dir, name, sourceStat);
                return done(error);
            }
            return done(0);
        }
        if (renameError != EXDEV) {
            ::close(dir);
            return renameError;
        }
    }
    // Another drive: the copy is written under a name nobody takes, then linked to the name,
    // which a link never replaces; only then does the source go. Only a plain file is copied.
    if (!S_ISREG(sourceStat.st_mode)) {
        ::close(dir);
        return EXDEV;
    }
    const int in = ::open(native(source).constData(),
                          O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (in < 0) {
        const int error = errno;
        ::close(dir);
        return error;
    }
    struct stat opened {};
    if (::fstat(in, &opened) != 0 || opened.st_dev != sourceStat.st_dev
        || opened.st_ino != sourceStat.st_ino) {
        ::close(in);
        ::close(dir);
        return ESTALE;
    }
    QByteArray temp = staging + ".XXXXXX";
    const int out = vexMakeHeldTemporaryAt(dir, temp);
    if (out < 0) {
        const int error = errno;
        ::close(in);
        ::close(dir);
        return error;
    }
    int error = copyBytes(in, out, true);
    ::close(in);
    struct stat copy {};
    if (!error) {
        const timespec times[2] = {sourceStat.st_atim, sourceStat.st_mtim};
        ::futimens(out, times);
        ::fchmod(out, sourceStat.st_mode & 07777);
        if (::fdatasync(out) != 0 || ::fstat(out, &copy) != 0)
            error = errno;
    }
    if (!error && ::linkat(dir, temp.constData(), dir, name.constData(), 0) != 0)
        error = errno;
    const bool linked = !error;
    ::unlinkat(dir, temp.constData(), 0);
    if (!error && ::fsync(dir) != 0)
        error = errno;
    if (!error && ::unlink(native(source).constData()) != 0)
        error = errno;
    // Never in both places: a copy whose name may not last, or whose source stays, goes again,
    // while it is still the one made here.
    if (error && linked)
        unlinkIfSame(dir, name, copy);
    // The lock lasts until here, so no clean-up takes the temporary before it is gone.
    ::close(out);
    return done(error);
}

class VexFileIo7 final : public IfVexFileIo7 {
public:
    int initialize(IfVexCallback *cb) override
    {
        if (shouldFail("initialize"))
            return fail(cb, ERR_INITIALIZE, EIO, LIBRARY);
        return VEX_SUCCESS;
    }

    void cleaning() override {}

    int removeShareFolder(IfVexCallback *cb, const QString &shareName) override
    {
        if (shouldFail("removeShareFolder"))
            return fail(cb, ERR_REMOVE_SHARE, EIO, shareName);
        std::scoped_lock lock(i_oShareLock);
        QJsonObject table;
        if (const int error = vexLoadTable(_sharePath(), table))
            return fail(cb, ERR_REMOVE_SHARE, error, _sharePath());
        QJsonObject shares = table.value(QStringLiteral("shares")).toObject();
        const QString key = findShare(shares, shareName);
        if (key.isEmpty())
            return fail(cb, ERR_REMOVE_SHARE, ENOENT, shareName);
        shares.remove(key);
        table.insert(QStringLiteral("shares"), shares);
        if (const int error = vexSaveTable(_sharePath(), table))
            return fail(cb, ERR_REMOVE_SHARE, error, _sharePath());
        return VEX_SUCCESS;
    }

    int removeFile(IfVexCallback *cb, const QString &path) override
    {
        if (shouldFail("removeFile"))
            return fail(cb, ERR_REMOVE_FILE, EIO, path);
        struct stat info {};
        if (::lstat(native(path).constData(), &info) != 0)
            return fail(cb, ERR_REMOVE_FILE, errno, path);
        if (S_ISDIR(info.st_mode))
            return fail(cb, ERR_REMOVE_FILE, EISDIR, path);
        if (::unlink(native(path).constData()) != 0)
            return fail(cb, ERR_REMOVE_FILE, errno, path);
        return VEX_SUCCESS;
    }

    // Like Windows, only an empty folder is removed; trees are the caller's to empty first.
    int removeDirectory(IfVexCallback *cb, const QString &path) override
    {
        if (shouldFail("removeDirectory"))
            return fail(cb, ERR_REMOVE_DIRECTORY, EIO, path);
        if (::rmdir(native(path).constData()) != 0)
            return fail(cb, ERR_REMOVE_DIRECTORY, errno, path);
        return VEX_SUCCESS;
    }

    int moveFile(IfVexCallback *cb, const QString &source, const QString &target,
                 bool flag) override
    {
        const QString add = twoPaths(source, target);
        if (shouldFail("moveFile"))
            return fail(cb, ERR_MOVE, EIO, add);
        struct stat sourceStat {};
        if (::lstat(native(source).constData(), &sourceStat) != 0)
            return fail(cb, ERR_MOVE, errno, add);
        int result = 0;
        if (flag) {
            result = ::rename(native(source).constData(), native(target).constData());
        } else {
            result = ::renameat2(AT_FDCWD, native(source).constData(), AT_FDCWD,
                                 native(target).constData(), RENAME_NOREPLACE);
            if (result != 0 && (errno == EINVAL || errno == ENOSYS)) {
                // A file system without the no-replace form: test, then rename.
                struct stat targetStat {};
                if (::lstat(native(target).constData(), &targetStat) == 0)
                    return fail(cb, ERR_MOVE, EEXIST, add);
                result = ::rename(native(source).constData(), native(target).constData());
            }
        }
        if (result == 0)
            return VEX_SUCCESS;
        if (errno != EXDEV || !S_ISREG(sourceStat.st_mode))
            return fail(cb, ERR_MOVE, errno, add);
        // Another drive: copy, then remove the source; a source that stays removes the copy,
        // so the file is never in both places or in none.
        if (const int error = copyRegularFile(source, target, flag, true, &sourceStat))
            return fail(cb, ERR_MOVE, error, add);
        if (::unlink(native(source).constData()) != 0) {
            const int error = errno;
            ::unlink(native(target).constData());
            return fail(cb, ERR_MOVE, error, add);
        }
        return VEX_SUCCESS;
    }

    // In use while another descriptor holds a record (fcntl) or whole-file (flock) lock. The
    // probe's own descriptor is closed again, which by the POSIX rule drops classic record
    // locks this process holds on the file; the program holds none on files it asks about.
    bool isUsing(IfVexCallback *cb, const QString &path) override
    {
        if (shouldFail("isUsing")) {
            // Cannot tell: answer "in use", so nobody moves a file that may still be written.
            fail(cb, ERR_IS_USING, EIO, path);
            return true;
        }
        const int fd = ::open(native(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0)
            return false;  // no file, nobody holds it
        bool held = false;
        struct flock probe {};
        probe.l_type = F_WRLCK;
        probe.l_whence = SEEK_SET;
        probe.l_start = 0;
        probe.l_len = 0;
        if (::fcntl(fd, F_OFD_GETLK, &probe) == 0 && probe.l_type != F_UNLCK)
            held = true;
        if (!held) {
            if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
                ::flock(fd, LOCK_UN);
            else if (errno == EWOULDBLOCK)
                held = true;
        }
        // A file some process still has open for writing (a client copying it in) is in use,
        // as Windows' sharing modes would report it. A read lease is refused exactly then. The
        // lease lives only for this probe; a writer opening meanwhile waits for its release, and
        // its break notice comes as SIGURG, which the process ignores, not as the fatal SIGIO.
        if (!held && ::fcntl(fd, F_SETSIG, SIGURG) == 0) {
            if (::fcntl(fd, F_SETLEASE, F_RDLCK) == 0)
                ::fcntl(fd, F_SETLEASE, F_UNLCK);
            else if (errno == EAGAIN)
                held = true;
            // Other refusals (a file of another owner, a file system without leases) leave the
            // answer to the lock probes above.
        }
        ::close(fd);
        return held;
    }

    int isSharing(IfVexCallback *cb, const QString &folder, bool &sharing) override
    {
        if (shouldFail("isSharing"))
            return fail(cb, ERR_IS_SHARING, EIO, folder);
        QJsonObject table;
        {
            std::scoped_lock lock(i_oShareLock);
            if (const int error = vexLoadTable(_sharePath(), table))
                return fail(cb, ERR_IS_SHARING, error, _sharePath());
        }
        const QString wanted = folderKey(folder);
        const QJsonObject shares = table.value(QStringLiteral("shares")).toObject();
        sharing = false;
        for (auto it = shares.begin(); it != shares.end() && !sharing; ++it)
            sharing = folderKey(it.value().toObject().value(QStringLiteral("path")).toString())
                == wanted;
        return VEX_SUCCESS;
    }

    QString getWindowsDir(IfVexCallback *cb) override
    {
        const QString dir = vexInstallDir() + QStringLiteral("/Windows");
        if (shouldFail("getWindowsDir")) {
            fail(cb, ERR_WINDOWS_DIR, EIO, dir);
            return QString();
        }
        if (!QDir().mkpath(dir)) {
            fail(cb, ERR_WINDOWS_DIR, EACCES, dir);
            return QString();
        }
        return dir;
    }

    int getVersionInfo(IfVexCallback *cb, const QString &path, qint32 &v1, qint32 &v2,
                       qint32 &v3, qint32 &v4) override
    {
        if (shouldFail("getVersionInfo"))
            return fail(cb, ERR_VERSION, EIO, path);
        if (!QFileInfo(path).isFile())
            return fail(cb, ERR_VERSION, ENOENT, path);
        const QString resource = path + QStringLiteral(".version");
        QFile file(resource);
        if (!file.open(QIODevice::ReadOnly))
            return fail(cb, ERR_VERSION, file.exists() ? EACCES : ENOENT, resource);
        const QStringList parts = QString::fromUtf8(file.read(256)).trimmed()
                                      .split(QLatin1Char('.'));
        qint32 numbers[4] = {};
        bool valid = parts.size() == 4;
        for (int i = 0; valid && i < 4; ++i) {
            // Each part of a Windows file version is a 16-bit number.
            const uint value = parts.at(i).toUInt(&valid);
            valid = valid && value <= 0xffff;
            numbers[i] = qint32(value);
        }
        if (!valid)
            return fail(cb, ERR_VERSION, EBADMSG, resource);
        v1 = numbers[0];
        v2 = numbers[1];
        v3 = numbers[2];
        v4 = numbers[3];
        return VEX_SUCCESS;
    }

    qint64 getDiskSpace(IfVexCallback *cb, const QString &path) override
    {
        struct statvfs info {};
        if (!_statDrive(cb, "getDiskSpace", path, info))
            return -1;
        return qint64(info.f_blocks) * qint64(info.f_frsize);
    }

    // What the user may still write, like the space Windows gives the caller.
    qint64 getDiskFreeSpace(IfVexCallback *cb, const QString &path) override
    {
        struct statvfs info {};
        if (!_statDrive(cb, "getDiskFreeSpace", path, info))
            return -1;
        return qint64(info.f_bavail) * qint64(info.f_frsize);
    }

    // Holds no lock of ours: several folders are watched at once while other calls go on.
    int folderWatching(IfVexCallback *cb, const QString &folder,
                       IfVexFolderObserver *observer) override
    {
        return watchFolder(cb, folder, observer, shouldFail("folderWatching"));
    }

    int copyFile(IfVexCallback *cb, const QString &source, const QString &target,
                 bool flag) override
    {
        return _copy(cb, source, target, flag, true);
    }

    int copyFileUnsynced(IfVexCallback *cb, const QString &source, const QString &target,
                         bool flag) override
    {
        return _copy(cb, source, target, flag, false);
    }

    int moveFileInto(IfVexCallback *cb, const QString &source, const QString &folder,
                     const QString &name, const QString &staging) override
    {
        const QString add = twoPaths(source, folder + QLatin1Char('/') + name);
        if (shouldFail("moveFileInto"))
            return fail(cb, ERR_MOVE, EIO, add);
        // "renameInto" listed: the move goes the way it goes across drives.
        if (const int error =
                moveIntoFolder(source, folder, name, staging, shouldFail("renameInto")))
            return fail(cb, ERR_MOVE, error, add);
        return VEX_SUCCESS;
    }

    int addShareFolder(IfVexCallback *cb, const QString &folder, const QString &shareName,
                       const QString &comment) override
    {
        if (shouldFail("addShareFolder"))
            return fail(cb, ERR_ADD_SHARE, EIO, shareName);
        if (!isShareName(shareName))
            return fail(cb, ERR_ADD_SHARE, EINVAL, shareName);
        if (!QFileInfo(folder).isDir())
            return fail(cb, ERR_ADD_SHARE, ENOTDIR, folder);
        std::scoped_lock lock(i_oShareLock);
        QJsonObject table;
        if (const int error = vexLoadTable(_sharePath(), table))
            return fail(cb, ERR_ADD_SHARE, error, _sharePath());
        QJsonObject shares = table.value(QStringLiteral("shares")).toObject();
        if (!findShare(shares, shareName).isEmpty())
            return fail(cb, ERR_ADD_SHARE, EEXIST, shareName);
        QJsonObject share;
        share.insert(QStringLiteral("path"), folderKey(folder));
        share.insert(QStringLiteral("comment"), comment);
        shares.insert(shareName, share);
        table.insert(QStringLiteral("shares"), shares);
        if (const int error = vexSaveTable(_sharePath(), table))
            return fail(cb, ERR_ADD_SHARE, error, _sharePath());
        return VEX_SUCCESS;
    }

private:
    // Both copies, one fault switch ("copyFile"): sync false leaves the sync to the caller.
    static int _copy(IfVexCallback *cb, const QString &source, const QString &target, bool flag,
                     bool sync)
    {
        const QString add = twoPaths(source, target);
        if (shouldFail("copyFile"))
            return fail(cb, ERR_COPY, EIO, add);
        if (const int error = copyRegularFile(source, target, flag, sync))
            return fail(cb, ERR_COPY, error, add);
        return VEX_SUCCESS;
    }

    static QString _sharePath()
    {
        return vexTablePath("KELP_SHARES", QStringLiteral("kelp-shares.json"));
    }

    static bool _statDrive(IfVexCallback *cb, const char *operation, const QString &path,
                           struct statvfs &info)
    {
        if (shouldFail(operation)) {
            fail(cb, ERR_DISK, EIO, path);
            return false;
        }
        if (::statvfs(native(existingAncestor(path)).constData(), &info) != 0) {
            fail(cb, ERR_DISK, errno, path);
            return false;
        }
        return true;
    }

    // Read, change and write of the share table as one step against other threads.
    std::mutex i_oShareLock;
};

} // namespace
} // namespace kelp::vex

KELP_VEX_EXPORT_LIBRARY(kelp::vex::VexFileIo7)
