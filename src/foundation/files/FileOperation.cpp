/*
 * Works on paths in the file system and reports failure by return value. Where a method takes an
 * exception handler, exceptions go to it through guarded or a local catch, and its verdict can
 * become the result; single copies and moves run through NativeFileIo and report to
 * SimpleExceptionHandler. Whole-tree operations take a snapshot of names from _list, recurse, and
 * end in copyFile, moveFile or _deleteOne. Changes are told to DurableFile::LeftoverScope after
 * the attempt, so answers drawn from an earlier folder read do not go stale. Between calls only
 * the thread's link folder is kept here. The Retry and GcRetry forms wrap the plain operations in
 * FileOperationRetry.
 */
#include "foundation/files/FileOperation.h"

#include "foundation/logging/AbExceptionHandler.h"
#include "foundation/native/AbRipNativeParent.h"
#include "foundation/values/BOOLEAN.h"
#include "foundation/files/DeleteOnExitHook.h"
#include "foundation/files/DurableFile.h"
#include "foundation/lang/ExceptionUtil.h"
#include "foundation/files/FileOperationRetry.h"
#include "foundation/files/FilenameFilter.h"
#include "foundation/files/FolderWatchThread.h"
#include "foundation/lang/MemoryReclaimScope.h"
#include "foundation/native/NativeFileIo.h"
#include "foundation/logging/SimpleExceptionHandler.h"

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <exception>
#include <filesystem>
#include <limits>
#include <memory>
#include <system_error>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kelp::foundation {

namespace {

namespace fs = std::filesystem;

// Length of a job folder's name, "yyyyMMdd_HHmmss_SSS".
constexpr qsizetype LEN_DATE_DIR = 19;

// Uses Qt's file name encoding, so std::filesystem gets the same bytes for a name as the POSIX
// calls below.
fs::path fsPath(const QString &path)
{
    return fs::path(QFile::encodeName(path).toStdString());
}

// The handler's verdict replaces the result of a body that failed with an exception.
template <class Body> bool guarded(AbExceptionHandler &handler, Body &&body)
{
    try {
        return body();
    } catch (...) {
        // A plain false from the body does not reach the handler, only an exception does. In
        // nested calls a handler that answers true turns the inner failure into a success, and the
        // outer operation goes on.
        return handler.handleException(std::current_exception());
    }
}

// A folder itself, not a link to one: destructive walks never leave the tree they were given.
bool isRealDir(const QString &path)
{
    // symlink_status does not follow the last component, and with an error code it does not throw:
    // a missing path or a failed look gives another type and so false.
    std::error_code error;
    return fs::symlink_status(fsPath(path), error).type() == fs::file_type::directory;
}

// Turns a Qt file error, which is only a message, into an exception that guarded can hand to the
// handler like those of std::filesystem.
[[noreturn]] void throwIoError(const QString &what, const QString &path)
{
    throw fs::filesystem_error(what.toStdString(), fsPath(path),
                               std::make_error_code(std::errc::io_error));
}

// Reads until the buffer is full or the file ends; -1 on a read error.
qint64 readFully(QFile &file, char *buffer, qint64 size)
{
    qint64 total = 0;
    // One read may return less than asked for without the file being at its end. For size 100,
    // reads of 60 and 40 end the loop with 100; reads of 60 and 0 return 60.
    while (total < size) {
        const qint64 count = file.read(buffer + total, size - total);
        if (count < 0)
            return -1;
        if (count == 0)
            break;
        total += count;
    }
    return total;
}

// true when the folder that will hold the path exists, created with its parents if need be.
bool makeParentFolder(const QString &path)
{
    // A bare name such as "a.txt" has the parent ".", which is a folder already, so nothing is
    // made for it.
    const QString parent = QFileInfo(path).path();
    if (QFileInfo(parent).isDir())
        return true;
    std::error_code error;
    fs::create_directories(fsPath(parent), error);
    // Told even after an error, because some of the parents may have been made before a later one
    // failed.
    DurableFile::LeftoverScope::changed(parent);
    return !error && QFileInfo(parent).isDir();
}

// Throws rather than answering false, so that compareFile cannot take a file it could not open for
// one that differs.
void openForCompare(QFile &file)
{
    if (!file.open(QIODevice::ReadOnly))
        throwIoError(QStringLiteral("cannot open for comparison: ") + file.errorString(),
                     file.fileName());
}

// The absolute path with links resolved as far as the path exists, so a target that does not
// exist yet still compares with its existing source.
QString resolvedPath(const QString &path)
{
    QString existing = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    QString rest;
    // Moves missing components one by one from the end of existing to the front of rest. With only
    // /a/b present, /a/b/c/d ends as existing "/a/b" and rest "/c/d"; if /a/b is a link to /x, the
    // result is /x/c/d.
    while (!existing.isEmpty() && !QFileInfo::exists(existing)) {
        const qsizetype slash = existing.lastIndexOf(QLatin1Char('/'));
        if (slash < 0)
            break;
        rest = existing.mid(slash) + rest;
        existing = existing.left(slash);
    }
    // existing is empty when even the first component is missing: "/foo" leaves rest "/foo". The
    // root then stands in for it, and cleanPath folds the double slash of "//foo".
    const QString canonical =
        QFileInfo(existing.isEmpty() ? QStringLiteral("/") : existing).canonicalFilePath();
    return canonical.isEmpty() ? existing + rest : QDir::cleanPath(canonical + rest);
}

} // namespace

// The return value says whether the question could be answered, and exists carries the answer.
// When an exception is handled with true, exists still has the value the caller gave it.
bool FileOperation::isExist(const QString &path, BOOLEAN &exists, AbExceptionHandler &handler)
{
    return guarded(handler, [&] {
        // During a listing the one read of a folder already made answers.
        if (const auto entry = DurableFile::LeftoverScope::knownEntryOf(path)) {
            exists.setboolean(*entry != DurableFile::LeftoverScope::Entry::Missing);
            return true;
        }
        std::error_code error;
        // Follows links like java.io.File.exists; only a missing path is a clean "no".
        const bool found = fs::exists(fsPath(path), error);
        // fs::exists sets no error for a path that is simply not there, so an error means the look
        // itself failed, for instance in a parent folder that may not be searched.
        if (error)
            throw fs::filesystem_error("cannot test existence", fsPath(path), error);
        exists.setboolean(found);
        return true;
    });
}

bool FileOperation::makeDirs(const QString &path, AbExceptionHandler &handler)
{
    return guarded(handler, [&] {
        // Like java.io.File.mkdirs: a folder that exists already, or a file in the way, is a
        // plain false, which is why callers test existence first.
        std::error_code error;
        const bool created = fs::create_directories(fsPath(QDir::cleanPath(path)), error);
        // Not tied to the result: a false can still leave new parent folders behind.
        DurableFile::LeftoverScope::changed(path);
        return created && !error;
    });
}

namespace {

// The folder of the open LinkScope of this thread ("/" at its end), empty when none is open.
thread_local QString t_sLinkFolder;

// A further name target for the plain file source, made durable as a copy would be; false
// (nothing made) where the file system does not allow it or something stands at target.
bool linkInstead(const QString &source, const QString &target)
{
    if (t_sLinkFolder.isEmpty())
        return false;
    const QString from = QDir::cleanPath(QFileInfo(source).absoluteFilePath());
    const QString to = QDir::cleanPath(QFileInfo(target).absoluteFilePath());
    // Only a copy from inside the scope's folder to outside it is linked. With the scope on
    // "/jobs/1/", /jobs/1/a to /jobs/2/a qualifies and /jobs/1/a to /jobs/1/b does not. The slash
    // at the end keeps /jobs/10 from matching.
    if (!from.startsWith(t_sLinkFolder) || to.startsWith(t_sLinkFolder))
        return false;
    const QByteArray nativeSource = QFile::encodeName(from);
    const QByteArray nativeTarget = QFile::encodeName(target);
    struct stat info {};
    // lstat does not follow links. On Linux, link() on a symbolic link would give the link a
    // second name instead of its file, so links and whatever else is not a plain file are left to
    // copyFile.
    if (::lstat(nativeSource.constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    // Both names now stand for one file: bytes written in place through one show through the
    // other. link() refuses an existing target and a target on another file system, and the caller
    // then copies.
    if (::link(nativeSource.constData(), nativeTarget.constData()) != 0)
        return false;
    DurableFile::LeftoverScope::changed(target);
    if (DurableFile::SyncBatch::isOpen()) {
        // The batch takes over the syncs of the file and its folder, so this path does not wait
        // for the disk.
        DurableFile::SyncBatch::adopt(target);
        return true;
    }
    const int fd = ::open(nativeTarget.constData(), O_RDONLY | O_CLOEXEC);
    bool synced = fd >= 0 && ::fdatasync(fd) == 0;
    if (fd >= 0)
        ::close(fd);
    synced = synced && DurableFile::syncFolder(QFileInfo(target).absolutePath());
    // A name that could not be made durable is taken away again. That keeps the promise that false
    // means nothing was made, and leaves the target free for the copy that follows.
    if (!synced) {
        ::unlink(nativeTarget.constData());
        return false;
    }
    return true;
}

} // namespace

// One scope per thread at a time: a second one replaces the folder, and the first destructor to
// run ends linking for the thread.
FileOperation::LinkScope::LinkScope(const QString &folder)
{
    // Made absolute and cleaned in the same way as the paths in linkInstead, because they are
    // compared there as text.
    const QString clean = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    t_sLinkFolder = clean.endsWith(QLatin1Char('/')) ? clean : clean + QLatin1Char('/');
}

FileOperation::LinkScope::~LinkScope()
{
    t_sLinkFolder.clear();
}

bool FileOperation::copyFile(const QString &source, const QString &target)
{
    return _transferFile(source, target, false);
}

bool FileOperation::moveFile(const QString &source, const QString &target)
{
    return _transferFile(source, target, true);
}

// Unlike moveFile this makes no parent folder beforehand; folder, name and staging go to the
// native call as they are.
bool FileOperation::moveFileInto(const QString &source, const QString &folder,
                                 const QString &name, const QString &staging)
{
    bool result = false;
    try {
        const QString target = folder + QLatin1Char('/') + name;
        const int code = NativeFileIo::getInstance().moveFileInto(source, folder, name, staging);
        // Both ends are told before the code is looked at, so the open scopes look again even when
        // the move failed.
        DurableFile::LeftoverScope::changed(target);
        DurableFile::LeftoverScope::changed(source);
        // result turns true right after this check, so the method relies on abnormalReturn leaving
        // the block by an exception.
        if (code != AbRipNativeParent::NATIVE_SUCCESS)
            ExceptionUtil::abnormalReturn(source + QStringLiteral(" -> ") + target);
        result = true;
    } catch (...) {
        SimpleExceptionHandler::handleCurrent();
    }
    return result;
}

bool FileOperation::_transferFile(const QString &source, const QString &target, bool move)
{
    bool result = false;
    try {
        if (!makeParentFolder(target))
            ExceptionUtil::abnormalReturn(QStringLiteral("cannot create the folder of ") + target);
        NativeFileIo &io = NativeFileIo::getInstance();
        // A copy inside a step whose files are synced together leaves its sync to the step.
        const bool batched = !move && DurableFile::SyncBatch::isOpen();
        // A move gives up its source, so it is not left to a later sync: after a crash there might
        // be no other copy to fall back on. Only copies join the batch.
        const int code = move      ? io.moveFile(source, target, true)
                         : batched ? io.copyFileUnsynced(source, target, true)
                                   : io.copyFile(source, target, true);
        // Only a file that is in place is handed over; a target that was never made could make the
        // batch's commit fail.
        if (batched && code == AbRipNativeParent::NATIVE_SUCCESS)
            DurableFile::SyncBatch::adopt(target);
        DurableFile::LeftoverScope::changed(target);
        if (move)
            DurableFile::LeftoverScope::changed(source);
        if (code != AbRipNativeParent::NATIVE_SUCCESS)
            ExceptionUtil::abnormalReturn(source + QStringLiteral(" -> ") + target);
        result = true;
    } catch (...) {
        SimpleExceptionHandler::handleCurrent();
    }
    return result;
}

bool FileOperation::isInsideWithoutLinks(const QString &path, const QString &root)
{
    const QString cleanRoot = QDir::cleanPath(QFileInfo(root).absoluteFilePath());
    // Cleaning settles ".." by text before the comparison: /r/a/../../x becomes /x and is outside
    // /r.
    const QString cleanPath = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    const QString prefix = cleanRoot.endsWith(QLatin1Char('/')) ? cleanRoot
                                                                : cleanRoot + QLatin1Char('/');
    // The root does not count as inside itself: "/r" lacks the slash of the prefix "/r/". The size
    // test does the same for the root "/", where path and prefix are equal.
    if (!cleanPath.startsWith(prefix) || cleanPath.size() == prefix.size())
        return false;
    // For root /r and path /r/a/b the walk looks at /r/a and then /r/a/b. The root itself is not
    // looked at, so it may be a link. A component that does not exist is no link and passes, so a
    // path can be tested before it is made.
    QString walked = cleanRoot;
    for (const QString &part : cleanPath.mid(prefix.size()).split(QLatin1Char('/'))) {
        walked = _childPath(walked, part);
        std::error_code error;
        if (fs::symlink_status(fsPath(walked), error).type() == fs::file_type::symlink)
            return false;
    }
    return true;
}

bool FileOperation::isOwnFolderInside(const QString &path, const QString &root)
{
    // A relative root is refused because it would be completed from the current folder, and the
    // answer would change with it.
    if (root.isEmpty() || !QDir::isAbsolutePath(root) || !isInsideWithoutLinks(path, root))
        return false;
    std::error_code error;
    const fs::file_type type = fs::symlink_status(fsPath(path), error).type();
    // A folder that is still to be made passes. A plain file, a link or a failed look does not.
    return type == fs::file_type::directory || type == fs::file_type::not_found;
}

bool FileOperation::isAnyEntry(const QString &path)
{
    const QFileInfo info(path);
    // exists follows links and is false for one whose target is gone; such a link still takes up
    // the name, which isSymLink finds.
    return info.exists() || info.isSymLink();
}

bool FileOperation::rename(const QString &folder, const QString &oldName, const QString &newName,
                           AbExceptionHandler &handler)
{
    return guarded(handler, [&] {
        const fs::path from = fsPath(_childPath(folder, oldName));
        const fs::path to = fsPath(_childPath(folder, newName));
        // Both names are looked at without following links: a link whose target is gone can be
        // renamed, and one standing at the new name blocks it.
        std::error_code error;
        // The original platform refuses to rename onto an existing name; a POSIX rename would
        // silently replace that file (or empty folder) and lose it.
        if (fs::symlink_status(from, error).type() == fs::file_type::not_found ||
            fs::symlink_status(to, error).type() != fs::file_type::not_found)
            return false;
        // The look at the free new name can leave its not-found code here; cleared, the result
        // depends on the rename alone.
        error.clear();
        fs::rename(from, to, error);
        DurableFile::LeftoverScope::changed(_childPath(folder, oldName));
        DurableFile::LeftoverScope::changed(_childPath(folder, newName));
        return !error;
    });
}

bool FileOperation::copyDirs(const QString &source, const QString &target,
                             AbExceptionHandler &handler)
{
    return copyDirs(source, target, QStringList(), handler);
}

bool FileOperation::copyDirs(const QString &source, const QString &target,
                             const QStringList &excluded, AbExceptionHandler &handler)
{
    return guarded(handler, [&] {
        // A target inside the source would be copied into itself without end.
        if (_isInside(target, source))
            ExceptionUtil::abnormalReturn(target + QStringLiteral(" is inside ") + source);
        BOOLEAN exists;
        if (!isExist(target, exists, handler))
            return false;
        // An existing target is filled up rather than refused or emptied, so files in it that the
        // source does not have stay.
        if (!exists.booleanValue() && !makeDirs(target, handler))
            return false;
        for (const QString &name : _list(source)) {
            const QString from = _childPath(source, name);
            const QString to = _childPath(target, name);
            // isDir follows links, so a link to a folder is copied as a real folder with its
            // contents, whereas moveDirs moves the link itself.
            if (QFileInfo(from).isDir()) {
                if (!copyDirs(from, to, excluded, handler))
                    return false;
                continue;
            }
            // excluded holds extensions without the point, compared with regard to case: for
            // "a.tar.GZ" the text "GZ" is looked up. Folders have been dealt with above, so a
            // folder named "x.GZ" is still copied.
            const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
            if (dot >= 0 && excluded.contains(name.mid(dot + 1)))
                continue;
            // Without an open LinkScope linkInstead answers false at once and the file is copied.
            // The first failure ends the walk, and what has been copied by then stays in the
            // target.
            if (!linkInstead(from, to) && !copyFile(from, to))
                return false;
        }
        return true;
    });
}

bool FileOperation::moveDirs(const QString &source, const QString &target,
                             AbExceptionHandler &handler)
{
    return guarded(handler, [&] {
        if (_isInside(target, source))
            ExceptionUtil::abnormalReturn(target + QStringLiteral(" is inside ") + source);
        BOOLEAN exists;
        if (!isExist(target, exists, handler))
            return false;
        if (!exists.booleanValue() && !makeDirs(target, handler))
            return false;
        // Stays true for an empty source, which then succeeds by its removal alone.
        bool moved = true;
        for (const QString &name : _list(source)) {
            const QString from = _childPath(source, name);
            const QString to = _childPath(target, name);
            // A link to a folder moves as the link: its target's contents stay where they are.
            moved = isRealDir(from) ? moveDirs(from, to, handler) : moveFile(from, to);
            // Nothing is moved back: entries moved so far stay in the target, and a repeated call
            // goes on with what the source still holds.
            if (!moved)
                break;
        }
        // Only an emptied folder goes; after a failed entry the rest stays in the source.
        const bool removed = _deleteOne(source);
        return moved && removed;
    });
}

bool FileOperation::removePaths(const QString &path, AbExceptionHandler &handler)
{
    return guarded(handler, [&] {
        // A failure does not stop the walk, so as much as possible is removed; all remembers it
        // for the result.
        bool all = true;
        // A link to a folder is not entered: only the link is deleted and its target's contents
        // stay. Real folders are emptied first, because _deleteOne takes a folder only when it is
        // empty.
        if (isRealDir(path)) {
            for (const QString &name : _list(path)) {
                if (!removePaths(_childPath(path, name), handler))
                    all = false;
            }
        }
        const bool removed = _deleteOne(path);
        return removed && all;
    });
}

bool FileOperation::removeFiles(const QString &folder, AbExceptionHandler &handler)
{
    return guarded(handler, [&] {
        // A missing folder has nothing to remove and counts as success. isDir follows links, so
        // for a link to a folder the contents of its target are removed; the folder itself stays
        // in either case.
        if (!QFileInfo(folder).isDir())
            return true;
        bool all = true;
        for (const QString &name : _list(folder)) {
            if (!removePaths(_childPath(folder, name), handler))
                all = false;
        }
        return all;
    });
}

bool FileOperation::removePathsLater(const QString &path, AbExceptionHandler &handler)
{
    return _removeLater(path, true, handler);
}

bool FileOperation::removeFilesLater(const QString &folder, AbExceptionHandler &handler)
{
    return _removeLater(folder, false, handler);
}

// Nothing and an empty list differ for the caller: nothing means that listing failed and the
// handler said to stop, an empty list that no name fitted or that the handler said to go on.
std::optional<QStringList> FileOperation::_listWhere(
    const QString &folder, AbExceptionHandler &handler,
    const std::function<bool(const QString &name, const QFileInfo &child)> &accept)
{
    std::optional<QStringList> result;
    try {
        QStringList names;
        for (const QString &name : _list(folder)) {
            // Without an accept function the names are taken as read and the single entries are
            // not looked at.
            if (!accept || accept(name, QFileInfo(_childPath(folder, name))))
                names.append(name);
        }
        result = names;
    } catch (...) {
        // An unreadable folder lists as empty when the handler says to go on.
        if (handler.handleException(std::current_exception()))
            result = QStringList();
    }
    return result;
}

std::optional<QStringList> FileOperation::getNameList(const QString &folder,
                                                      AbExceptionHandler &handler)
{
    return _listWhere(folder, handler, {});
}

// Asks for "not a folder" rather than "a plain file". A link whose target is gone is neither, so
// it is listed here and by getDirList too.
std::optional<QStringList> FileOperation::getFileList(const QString &folder,
                                                      AbExceptionHandler &handler)
{
    return _listWhere(folder, handler,
                      [](const QString &, const QFileInfo &child) { return !child.isDir(); });
}

std::optional<QStringList> FileOperation::getDirList(const QString &folder,
                                                     AbExceptionHandler &handler)
{
    return _listWhere(folder, handler,
                      [](const QString &, const QFileInfo &child) { return !child.isFile(); });
}

std::optional<QStringList> FileOperation::getDateDirList(const QString &folder,
                                                         AbExceptionHandler &handler)
{
    // The length is tested first, so names of another length cost no look at the disk.
    // "20240131_093005_123" has 8+1+6+1+3 = 19 characters; the characters themselves are not
    // checked, so another name of that length passes as well.
    return _listWhere(folder, handler, [](const QString &name, const QFileInfo &child) {
        return name.size() == LEN_DATE_DIR && !child.isFile();
    });
}

std::optional<QStringList> FileOperation::getDateDirList(const QString &folder,
                                                         AbExceptionHandler &handler,
                                                         QStringList &links)
{
    std::optional<QStringList> result;
    try {
        const QByteArray encoded = QFile::encodeName(folder);
        // Closes the folder on each way out, including the exceptions thrown below.
        const std::unique_ptr<DIR, int (*)(DIR *)> dir(::opendir(encoded.constData()), &::closedir);
        if (!dir)
            throw fs::filesystem_error("cannot list folder", fsPath(folder),
                                       std::error_code(errno, std::generic_category()));
        // Lets fstatat look names up from the open folder without building a path for each. The
        // descriptor belongs to dir and must not be closed on its own.
        const int dirFd = ::dirfd(dir.get());
        QStringList names;
        QStringList linked;
        // A folder of thousands of jobs is read in a few calls: the names and types come from the
        // read itself, and only a link or an entry of unknown type is looked at on its own.
        for (;;) {
            // readdir returns null both at the end and on an error, and leaves errno alone at the
            // end. Without this reset an old value would be taken for a failed read.
            errno = 0;
            const dirent *entry = ::readdir(dir.get());
            if (!entry) {
                if (errno != 0)
                    throw fs::filesystem_error("cannot list folder", fsPath(folder),
                                               std::error_code(errno, std::generic_category()));
                break;
            }
            // Measured in bytes before decoding, which is cheap and also drops "." and "..".
            const std::size_t length = std::strlen(entry->d_name);
            // A name of 19 characters takes at least 19 bytes.
            if (length < std::size_t(LEN_DATE_DIR))
                continue;
            const QString name =
                QFile::decodeName(QByteArray::fromRawData(entry->d_name, qsizetype(length)));
            // Bytes and characters can differ: in UTF-8, 17 plain letters and one "é" take 19
            // bytes but make 18 characters, so the decoded name is measured again.
            if (name.size() != LEN_DATE_DIR)
                continue;
            // Not every file system fills in the type; DT_UNKNOWN leads to a status call for that
            // entry.
            unsigned char type = entry->d_type;
            struct stat status {};
            // An entry gone before it could be looked at counts as no plain file, as its type
            // tells nothing.
            if (type == DT_UNKNOWN &&
                ::fstatat(dirFd, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0)
                type = S_ISLNK(status.st_mode) ? DT_LNK : S_ISREG(status.st_mode) ? DT_REG : DT_DIR;
            // The second fstatat follows the link. For a link whose target is gone it fails, so
            // such a link is set apart in linked along with links to folders.
            if (type == DT_LNK) {
                // A link to a plain file is left out like a file; any other link is set apart.
                const bool toFile =
                    ::fstatat(dirFd, entry->d_name, &status, 0) == 0 && S_ISREG(status.st_mode);
                if (!toFile)
                    linked.append(name);
                continue;
            }
            // Whatever is not a plain file is kept, in line with the !child.isFile() test of the
            // other getDateDirList.
            if (type != DT_REG)
                names.append(name);
        }
        result = names;
        // Assigned only after a complete read; when the listing fails, links keeps what the caller
        // had in it.
        links = linked;
    } catch (...) {
        // An unreadable folder lists as empty when the handler says to go on.
        if (handler.handleException(std::current_exception()))
            result = QStringList();
    }
    return result;
}

std::optional<QByteArray> FileOperation::readWholeFile(const QString &path, int *error)
{
    return readWholeFile(path, error, SizeBound());
}

// A file that the listing knows as plain is tried with one read; others, and larger ones, go
// through fstat and a loop. error gets an errno value, EFBIG when the bound is passed, or 0 on
// success. The descriptor is a bare int, so each return after the open has to close it first.
std::optional<QByteArray> FileOperation::readWholeFile(const QString &path, int *error,
                                                       const SizeBound &most)
{
    const auto failed = [error](int code) -> std::optional<QByteArray> {
        if (error)
            *error = code;
        return std::nullopt;
    };
    const QByteArray name = QFile::encodeName(path);
    int fd = -1;
    // EINTR means that a signal came before the call had done its work, so it is repeated and not
    // reported; the reads below do the same.
    do
        fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return failed(errno);
    // During a listing the folder read knows a plain file: without a status look, a first read
    // that does not fill its buffer has read it all. A larger file is read as any other.
    if (DurableFile::LeftoverScope::knownEntryOf(path) == DurableFile::LeftoverScope::Entry::File) {
        // A file of 5000 bytes gives count 5000, less than the chunk, and is complete. One of
        // exactly 16384 bytes fills the chunk and cannot be told from a longer one, so it is read
        // the other way.
        char chunk[16384];
        ssize_t count = -1;
        do
            count = ::read(fd, chunk, sizeof chunk);
        while (count < 0 && errno == EINTR);
        if (count < 0) {
            // Kept before close, which may overwrite errno.
            const int code = errno;
            ::close(fd);
            return failed(code);
        }
        if (std::size_t(count) < sizeof chunk) {
            ::close(fd);
            // most sees no more than HEAD_BYTES, as in the pread case below, so the bound does not
            // depend on which way the file was read.
            if (most && count > most(QByteArrayView(chunk, qMin(qsizetype(count), HEAD_BYTES))))
                return failed(EFBIG);
            if (error)
                *error = 0;
            return QByteArray(chunk, qsizetype(count));
        }
        // The first read moved the position; without going back, the loop below would miss the
        // first 16384 bytes.
        if (::lseek(fd, 0, SEEK_SET) != 0) {
            const int code = errno;
            ::close(fd);
            return failed(code);
        }
    }
    struct ::stat info {};
    if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
        // Opening a folder for reading succeeds on POSIX, so it is turned away here. info starts
        // zeroed, so after a failed fstat the folder test is false and errno is taken.
        const int code = S_ISDIR(info.st_mode) ? EISDIR : errno;
        ::close(fd);
        return failed(code);
    }
    const bool plain = S_ISREG(info.st_mode);
    // The bound is known from the first bytes before anything larger is allocated or read.
    qint64 bound = std::numeric_limits<qint64>::max();
    if (most) {
        // pread leaves the position at the start, so the loop reads these bytes again as part of
        // the content. A pipe cannot be read at an offset, so with a bound given it ends here as a
        // failure.
        char head[HEAD_BYTES];
        ssize_t count = -1;
        do
            count = ::pread(fd, head, sizeof head, 0);
        while (count < 0 && errno == EINTR);
        if (count < 0) {
            const int code = errno;
            ::close(fd);
            return failed(code);
        }
        bound = most(QByteArrayView(head, qsizetype(count)));
        // Only a plain file has a size to rely on; other kinds are held to the bound while they
        // are read.
        if (plain && info.st_size > bound) {
            ::close(fd);
            return failed(EFBIG);
        }
    }
    // One byte more than the size: a plain file that reads short is read to its end.
    QByteArray bytes(plain ? qsizetype(info.st_size) + 1 : qsizetype(16384), Qt::Uninitialized);
    qsizetype length = 0;
    // A plain file of 100 bytes gets a buffer of 101: the read returns 100, and the room left over
    // ends the loop without a second call. If the file has grown and fills all 101, the buffer
    // doubles to 202 and reading goes on.
    for (;;) {
        if (length == bytes.size())
            bytes.resize(bytes.size() * 2);
        const ssize_t count = ::read(fd, bytes.data() + length, size_t(bytes.size() - length));
        if (count < 0) {
            if (errno == EINTR)
                continue;
            const int code = errno;
            ::close(fd);
            return failed(code);
        }
        length += count;
        // Tested after each read too, since a file can grow after fstat.
        if (length > bound) {
            ::close(fd);
            return failed(EFBIG);
        }
        // A pipe may give only what it holds at the moment, so for anything but a plain file a
        // short read is not the end; only a read of 0 is.
        if (count == 0 || (plain && length < bytes.size()))
            break;
    }
    ::close(fd);
    bytes.truncate(length);
    if (error)
        *error = 0;
    return bytes;
}

std::optional<QStringList> FileOperation::getFilteredList(const QString &folder,
                                                          const FilenameFilter &filter,
                                                          AbExceptionHandler &handler)
{
    std::optional<QStringList> result;
    try {
        // Something that is not a folder gives nothing without the handler being asked, unlike the
        // other listings, where it arrives there as an exception.
        if (!QFileInfo(folder).isDir())
            return result;
        QStringList names;
        for (const QString &name : _list(folder)) {
            if (filter.accept(folder, name))
                names.append(name);
        }
        result = names;
    } catch (...) {
        // The handler is told but its verdict is not used: a failed listing returns nothing here
        // even if it says to go on.
        handler.handleException(std::current_exception());
    }
    return result;
}

// Adds to collection without clearing it, and after a failure leaves in it what was gathered so
// far.
bool FileOperation::getRecursiveFileList(const QString &folder, QStringList &collection,
                                         AbExceptionHandler &handler)
{
    return guarded(handler, [&] {
        for (const QString &name : _list(folder)) {
            const QString child = _childPath(folder, name);
            if (QFileInfo(child).isDir() && !getRecursiveFileList(child, collection, handler))
                ExceptionUtil::abnormalReturn(child);
            // Folders are collected as well, each after its contents: a folder d holding x gives
            // d/x and then d.
            collection.append(child);
        }
        return true;
    });
}

qint64 FileOperation::getFileSize(const QString &path, AbExceptionHandler &handler)
{
    qint64 size = 0;
    try {
        // When the size cannot be read, size stays 0, which the caller cannot tell from an empty
        // file; the handler's verdict does not change that.
        size = static_cast<qint64>(fs::file_size(fsPath(path)));
    } catch (...) {
        handler.handleException(std::current_exception());
    }
    return size;
}

qint64 FileOperation::lastModified(const QString &path)
{
    const QFileInfo info(path);
    // 0 stands for "no usable time", and shouldUpdate relies on it to recognise a missing file.
    // exists follows links, so a link whose target is gone counts as missing.
    if (!info.exists())
        return 0;
    const QDateTime time = info.lastModified();
    return time.isValid() ? time.toMSecsSinceEpoch() : 0;
}

qint64 FileOperation::changeStampNs(const QString &path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return 0;
    // The modification time in nanoseconds: 2 s and 5 ns give 2000000005. The cast comes before
    // the multiplication so that it is done in 64 bits.
    return qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
}

bool FileOperation::isModified(const QString &a, const QString &b)
{
    // A missing file counts as time 0, so the answer is true when only b is missing and false when
    // a is missing or the times are equal.
    return lastModified(a) > lastModified(b);
}

bool FileOperation::shouldUpdate(const QString &source, const QString &target)
{
    const qint64 targetTime = lastModified(target);
    // A missing target asks for an update before the source is looked at, so the answer is true
    // even when both are missing.
    if (targetTime == 0)
        return true;
    const qint64 sourceTime = lastModified(source);
    // A missing source gives no reason to touch an existing target. With both present only a newer
    // source counts: 2000 against 1000 is true, 1000 against 1000 is false.
    if (sourceTime == 0)
        return false;
    return sourceTime > targetTime;
}

bool FileOperation::isMovable(const QString &path)
{
    return !NativeFileIo::getInstance().isUsing(path);
}

bool FileOperation::isPlainFile(const QString &path)
{
    // Does not follow links: a link to a plain file is not a plain file here, whereas
    // LeftoverScope::isFile accepts it.
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISREG(info.st_mode);
}

// The return value says whether the comparison could be made, same what it found; same is not set
// when an exception ends it.
bool FileOperation::compareFile(const QString &first, const QString &second, BOOLEAN &same,
                                AbExceptionHandler &handler)
{
    return guarded(handler, [&] {
        QFile a(first);
        QFile b(second);
        openForCompare(a);
        openForCompare(b);
        // Lengths first: a file that is empty, or a prefix of the other, is not the same file.
        // (Counting an empty file as equal to anything let an empty backup pass as a copy.)
        bool verdict = a.size() == b.size();
        if (verdict && a.size() > 0) {
            // Buffers no larger than the file, and not zero-filled: settings files are small
            // and compared on every load and save.
            const qint64 length = a.size();
            // length is above 0 here, so the buffers hold at least one byte and each equal round
            // brings compared forward.
            const qint64 bufferSize = std::min<qint64>(MAX_COMPARE_BUF, length);
            const std::unique_ptr<char[]> bufferA(new char[bufferSize]);
            const std::unique_ptr<char[]> bufferB(new char[bufferSize]);
            qint64 compared = 0;
            while (verdict && compared < length) {
                // Both sides are read until their buffer is full, which keeps them at the same
                // offset; a short read on one side alone would look like a difference. With 10
                // bytes and a buffer of 4 the rounds compare 4, 4 and 2.
                const qint64 countA = readFully(a, bufferA.get(), bufferSize);
                if (countA < 0)
                    throwIoError(QStringLiteral("cannot read: ") + a.errorString(), first);
                const qint64 countB = readFully(b, bufferB.get(), bufferSize);
                if (countB < 0)
                    throwIoError(QStringLiteral("cannot read: ") + b.errorString(), second);
                // A file cut short while it is read ends the loop as "different".
                verdict = countA == countB && countA > 0 &&
                          std::memcmp(bufferA.get(), bufferB.get(),
                                      static_cast<std::size_t>(countA)) == 0;
                compared += countA;
            }
        }
        same.setboolean(verdict);
        a.close();
        b.close();
        // One reclaim for the operation this comparison is part of, not one per file.
        MemoryReclaimScope::request();
        return true;
    });
}

void FileOperation::startFolderWatching(IfNativeObserver *observer, const QString &path)
{
    FolderWatchThread::start(observer, path);
}

// Hands isExist over as a callable, so it can be run again with the same arguments and write to
// the same exists. It captures by reference and must not be kept beyond this call. The other Retry
// forms are built alike around their plain operation.
bool FileOperation::isExistRetry(const QString &path, BOOLEAN &exists, AbExceptionHandler &handler)
{
    return FileOperationRetry::askOnFailure([&] { return isExist(path, exists, handler); },
                                            QStringLiteral("EJ1_DNY000_ACCESS"), {path});
}

bool FileOperation::makeDirsRetry(const QString &path, AbExceptionHandler &handler)
{
    return FileOperationRetry::askOnFailure([&] { return makeDirs(path, handler); },
                                            QStringLiteral("EJ1_DIR000_CREATE"), {path});
}

bool FileOperation::copyFileRetry(const QString &source, const QString &target)
{
    return FileOperationRetry::askOnFailure([&] { return copyFile(source, target); },
                                            QStringLiteral("EJ2_FLE006_COPY"), {source, target});
}

bool FileOperation::moveFileRetry(const QString &source, const QString &target)
{
    return FileOperationRetry::askOnFailure([&] { return moveFile(source, target); },
                                            QStringLiteral("EJ2_FLE007_MOVE"), {source, target});
}

bool FileOperation::renameRetry(const QString &folder, const QString &oldName,
                                const QString &newName, AbExceptionHandler &handler)
{
    // The old name is passed on with its folder, the new one bare, as both lie in the same folder.
    return FileOperationRetry::askOnFailure(
        [&] { return rename(folder, oldName, newName, handler); },
        QStringLiteral("EJ2_FLE003_RENAME"), {_childPath(folder, oldName), newName});
}

bool FileOperation::copyDirsRetry(const QString &source, const QString &target,
                                  AbExceptionHandler &handler)
{
    return copyDirsRetry(source, target, QStringList(), handler);
}

bool FileOperation::copyDirsRetry(const QString &source, const QString &target,
                                  const QStringList &excluded, AbExceptionHandler &handler)
{
    // A repeat starts the whole tree again, so files that were copied before the failure are
    // copied once more.
    return FileOperationRetry::askOnFailure(
        [&] { return copyDirs(source, target, excluded, handler); },
        QStringLiteral("EJ2_DIR004_COPY"), {source, target});
}

bool FileOperation::moveDirsRetry(const QString &source, const QString &target,
                                  AbExceptionHandler &handler)
{
    return FileOperationRetry::askOnFailure([&] { return moveDirs(source, target, handler); },
                                            QStringLiteral("EJ2_DIR005_MOVE"), {source, target});
}

bool FileOperation::removePathsRetry(const QString &path, AbExceptionHandler &handler)
{
    // The key is an argument, so _removeKey looks at the path before the first attempt, while it
    // is still there to tell a folder from a file.
    return FileOperationRetry::askOnFailure([&] { return removePaths(path, handler); },
                                            _removeKey(path), {path});
}

bool FileOperation::removeFilesRetry(const QString &folder, AbExceptionHandler &handler)
{
    return FileOperationRetry::askOnFailure([&] { return removeFiles(folder, handler); },
                                            QStringLiteral("EJ1_FLE002_REMOVE"), {folder});
}

// Same operation and key as copyFileRetry, but run through reclaimThenAsk; the GcRetry forms below
// differ from their Retry counterparts in the same way.
bool FileOperation::copyFileGcRetry(const QString &source, const QString &target)
{
    return FileOperationRetry::reclaimThenAsk([&] { return copyFile(source, target); },
                                              QStringLiteral("EJ2_FLE006_COPY"), {source, target});
}

bool FileOperation::renameGcRetry(const QString &folder, const QString &oldName,
                                  const QString &newName, AbExceptionHandler &handler)
{
    return FileOperationRetry::reclaimThenAsk(
        [&] { return rename(folder, oldName, newName, handler); },
        QStringLiteral("EJ2_FLE003_RENAME"), {_childPath(folder, oldName), newName});
}

bool FileOperation::removePathsGcRetry(const QString &path, AbExceptionHandler &handler)
{
    return FileOperationRetry::reclaimThenAsk([&] { return removePaths(path, handler); },
                                              _removeKey(path), {path});
}

bool FileOperation::removeFilesGcRetry(const QString &folder, AbExceptionHandler &handler)
{
    return FileOperationRetry::reclaimThenAsk([&] { return removeFiles(folder, handler); },
                                              QStringLiteral("EJ1_FLE002_REMOVE"), {folder});
}

QString FileOperation::_childPath(const QString &folder, const QString &name)
{
    return folder + QDir::separator() + name;
}

QStringList FileOperation::_list(const QString &folder)
{
    // directory_iterator throws for a missing, unreadable or non-folder path, which the
    // callers hand to their exception handler.
    QStringList names;
    // The names are gathered completely before a caller acts on them: callers move and delete
    // entries as they go, and changing a folder while it is being iterated can make entries be
    // missed. The order is whatever the file system gives.
    for (const fs::directory_entry &entry : fs::directory_iterator(fsPath(folder)))
        names.append(QFile::decodeName(entry.path().filename().c_str()));
    return names;
}

bool FileOperation::_deleteOne(const QString &path)
{
    // remove() deletes a file, a link or an empty folder; a path that is not there is gone.
    std::error_code error;
    fs::remove(fsPath(path), error);
    DurableFile::LeftoverScope::changed(path);
    // remove returns false without an error for a missing path, so the error is looked at and not
    // the return value.
    return !error;
}

// What cannot be deleted now is handed to DeleteOnExitHook and does not make the result false, so
// true can mean that entries are still there. False comes from a handler's verdict on an
// exception.
bool FileOperation::_removeLater(const QString &path, bool withSelf, AbExceptionHandler &handler)
{
    return guarded(handler, [&] {
        MemoryReclaimScope::request();
        if (!withSelf && !QFileInfo(path).isDir())
            return true;
        bool marked = false;
        bool result = _removeLaterPass(path, withSelf, marked, handler);
        // What failed once may have been let go of meanwhile: one more pass, no more.
        if (marked) {
            marked = false;
            // The pass stands before "&& result" so that it runs even when the first one gave
            // false. Entries deleted already are no longer listed, so it meets only what was left.
            result = _removeLaterPass(path, withSelf, marked, handler) && result;
        }
        return result;
    });
}

bool FileOperation::_removeLaterPass(const QString &path, bool withSelf, bool &marked,
                                     AbExceptionHandler &handler)
{
    bool result = true;
    // Without withSelf the caller has made sure that path is a folder, possibly through a link,
    // and its entries go. With withSelf a link is not entered and only the link is deleted below.
    if (!withSelf || isRealDir(path)) {
        for (const QString &name : _list(path)) {
            const QString child = _childPath(path, name);
            // A subfolder gets its own two passes and marks through removePathsLater; marked here
            // covers only the direct entries and path itself.
            if (isRealDir(child)) {
                if (!removePathsLater(child, handler))
                    result = false;
            } else if (!_deleteOne(child)) {
                DeleteOnExitHook::add(child);
                marked = true;
            }
        }
    }
    if (withSelf && !_deleteOne(path)) {
        // A folder that still holds something cannot be deleted, so it is registered too, after
        // those of its contents that failed.
        DeleteOnExitHook::add(path);
        marked = true;
    }
    return result;
}

bool FileOperation::_isInside(const QString &target, const QString &source)
{
    // Both sides are resolved, so a detour through a link is noticed: with /l linking to /a, the
    // target /l/new counts as inside /a even before it exists.
    const QString from = resolvedPath(source);
    const QString to = resolvedPath(target);
    const QString prefix = from.endsWith(QLatin1Char('/')) ? from : from + QLatin1Char('/');
    // The same folder counts as inside, as copying or moving onto itself must be refused too. The
    // slash in the prefix keeps /a/bc from counting as inside /a/b.
    return to == from || to.startsWith(prefix);
}

QString FileOperation::_removeKey(const QString &path)
{
    // isDir is false for a missing path, which therefore gets the key for files.
    return QFileInfo(path).isDir() ? QStringLiteral("EJ1_DIR001_REMOVE")
                                   : QStringLiteral("EJ1_FLE002_REMOVE");
}

} // namespace kelp::foundation
