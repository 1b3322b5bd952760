/*
 * Replaces a file's content so that a crash leaves either the old or the new version whole, and
 * clears away the temporaries that interrupted writes left behind. write fills a temporary next to
 * the target, syncs it, renames it over the target and then syncs the folder. A process that dies
 * before the rename leaves its temporary, which removeLeftovers finds by the shape of its name.
 * While a LeftoverScope is open, folder reads are shared through one locked, process-wide cache,
 * which the last scope to close empties.
 */
#include "foundation/DurableFile.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QHash>
#include <QtCore/QStringList>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <optional>

namespace kelp::foundation {

namespace {

// Must equal the number of X in the template that write hands to mkostemp, because the leftover
// tests count back from it.
constexpr int kDurableSuffixLength = 6;

int durableDataSync(int fd)
{
    // Gives the error number itself, 0 for success, so that write can store it as its code without
    // reading errno later.
    return ::fdatasync(fd) == 0 ? 0 : errno;
}

std::atomic<DurableFile::SyncFunction> &durableSyncSlot()
{
    static std::atomic<DurableFile::SyncFunction> sync{&durableDataSync};
    return sync;
}

QString durableErrno(const char *step, const QString &path, int error)
{
    return QStringLiteral("%1 %2: %3").arg(QLatin1String(step), path,
                                          QString::fromLocal8Bit(std::strerror(error)));
}

bool durableWriteAll(int fd, const char *data, qsizetype length, int &error)
{
    qsizetype done = 0;
    // write may take fewer bytes than asked: with 10 bytes and a first put of 4, the next round
    // sends 6 from offset 4. Empty data makes no call and succeeds.
    while (done < length) {
        const ssize_t put = ::write(fd, data + done, std::size_t(length - done));
        if (put < 0) {
            // A signal interrupted the call before a byte was taken, so done still holds and the
            // same piece is sent again.
            if (errno == EINTR)
                continue;
            error = errno;
            return false;
        }
        done += put;
    }
    return true;
}

// Whether a name has the shape of a temporary ("<name>.XXXXXX").
bool durableHasTemporaryShape(const char *name, std::size_t length)
{
    // At least one character must stand before the dot: "a.k3Zq9B" has length 8 and its dot at
    // index 1, while ".k3Zq9B" with length 7 is refused.
    return length > std::size_t(kDurableSuffixLength) + 1
        && name[length - kDurableSuffixLength - 1] == '.';
}

// The names of temporary shape in a folder, read as they stand (no sorting, no file details);
// none when the folder cannot be read.
std::optional<QStringList> durableTemporaryNames(const QString &folder)
{
    DIR *dir = ::opendir(QFile::encodeName(folder).constData());
    if (!dir)
        return std::nullopt;
    QStringList found;
    while (const dirent *entry = ::readdir(dir)) {
        // The entries "." and ".." need no test of their own here, as they are too short for the
        // shape.
        if (durableHasTemporaryShape(entry->d_name, std::strlen(entry->d_name)))
            found.append(QFile::decodeName(entry->d_name));
    }
    ::closedir(dir);
    return found;
}

// One read of a folder: every name in it, and those of temporary shape that nobody has taken
// out yet.
struct DurableFolderRead {
    // Stays as first read: removeLeftovers takes names out of the other list only, so a removed
    // temporary is still named here.
    QStringList oAll_l;
    QStringList oTemporary_l;
};

std::optional<DurableFolderRead> durableReadFolder(const QString &folder)
{
    DIR *dir = ::opendir(QFile::encodeName(folder).constData());
    if (!dir)
        return std::nullopt;
    DurableFolderRead read;
    while (const dirent *entry = ::readdir(dir)) {
        const std::size_t length = std::strlen(entry->d_name);
        if ((length == 1 && entry->d_name[0] == '.')
            || (length == 2 && entry->d_name[0] == '.' && entry->d_name[1] == '.'))
            continue;
        const QString name = QFile::decodeName(entry->d_name);
        read.oAll_l.append(name);
        if (durableHasTemporaryShape(entry->d_name, length))
            read.oTemporary_l.append(name);
    }
    ::closedir(dir);
    return read;
}

// The folder removeLeftovers looks in for the temporaries of a file in it.
QString durableFolderOf(const QString &path)
{
    return QFileInfo(path).absolutePath();
}

// What the open leftover scopes know: each folder read so far with the temporaries it held
// that are not removed yet.
struct DurableLeftoverScopes {
    // Guards the count and the map. It is released while a folder is read from disk, so each user
    // looks the folder up again after relocking.
    std::mutex oLock;
    int nOpen = 0;
    QHash<QString, DurableFolderRead> folder_m;
};

DurableLeftoverScopes &durableLeftoverScopes()
{
    static DurableLeftoverScopes scopes;
    return scopes;
}

} // namespace

DurableFile::LeftoverScope::LeftoverScope()
{
    DurableLeftoverScopes &scopes = durableLeftoverScopes();
    const std::lock_guard<std::mutex> guard(scopes.oLock);
    // Scopes may overlap, also across threads; they share one count and one cache.
    ++scopes.nOpen;
}

DurableFile::LeftoverScope::~LeftoverScope()
{
    DurableLeftoverScopes &scopes = durableLeftoverScopes();
    const std::lock_guard<std::mutex> guard(scopes.oLock);
    if (--scopes.nOpen == 0)
        scopes.folder_m.clear();
}

std::optional<QStringList> DurableFile::LeftoverScope::folderNames(const QString &folder)
{
    DurableLeftoverScopes &scopes = durableLeftoverScopes();
    std::unique_lock<std::mutex> guard(scopes.oLock);
    if (scopes.nOpen == 0)
        return std::nullopt;
    // The added "/x" makes the folder the parent of a made-up file, so "/a/b" becomes "/a/b/x" and
    // then "/a/b" again. The key is thus spelt the way removeLeftovers spells it and both share
    // one read.
    const QString key = durableFolderOf(folder + QStringLiteral("/x"));
    auto known = scopes.folder_m.constFind(key);
    if (known == scopes.folder_m.cend()) {
        guard.unlock();
        std::optional<DurableFolderRead> read = durableReadFolder(key);
        if (!read)
            return std::nullopt;
        guard.lock();
        // Another thread may have stored the same folder in the meantime. Its read is kept, since
        // temporaries may already have been taken out of it, and this one is dropped.
        known = scopes.folder_m.constFind(key);
        if (known == scopes.folder_m.cend())
            known = scopes.folder_m.insert(key, std::move(*read));
    }
    return known->oAll_l;
}

bool DurableFile::write(const QString &path, const QByteArray &bytes, QString *error)
{
    const QFileInfo info(path);
    const QString folder = info.absolutePath();
    // The temporary lies in the target's own folder because rename cannot cross file systems.
    // mkostemp overwrites the X characters in this buffer, so "/d/a.xml.XXXXXX" may become
    // "/d/a.xml.k3Zq9B", and the buffer then holds the real name for the rename and the unlink.
    QByteArray temp = QFile::encodeName(info.absoluteFilePath() + QStringLiteral(".XXXXXX"));
    auto report = [&](const char *step, const QString &name, int code) {
        if (error)
            *error = durableErrno(step, name, code);
        return false;
    };
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0)
        return report("cannot create a temporary file for", path, errno);
    // The replaced file keeps its permission bits; a new one is readable by every user of the
    // installation (mkostemp makes it private to the owner).
    struct stat old {};
    const bool replacing = ::stat(QFile::encodeName(path).constData(), &old) == 0;
    ::fchmod(fd, replacing ? (old.st_mode & 07777) : 0644);
    int code = 0;
    // Null means that no step has failed yet. The first failure sets it, and later steps neither
    // run the rename nor replace its error code.
    const char *step = nullptr;
    if (!durableWriteAll(fd, bytes.constData(), bytes.size(), code))
        step = "cannot write";
    else if ((code = durableSyncSlot().load()(fd)) != 0)
        step = "cannot sync";
    // close stands first in the condition so that the descriptor is released after a failed write
    // or sync too; its own error counts only when nothing failed before.
    if (::close(fd) != 0 && !step) {
        step = "cannot close";
        code = errno;
    }
    // The content is synced before this point, so the name never switches to data that may still
    // be unwritten. The rename replaces the target in one step: a reader opens the old file or the
    // complete new one.
    if (!step && std::rename(temp.constData(), QFile::encodeName(path).constData()) != 0) {
        step = "cannot rename into";
        code = errno;
    }
    if (step) {
        ::unlink(temp.constData());
        return report(step, path, code);
    }
    // Makes the new directory entry itself durable. When this fails the result is false although
    // the new content already stands under the path.
    if (!syncFolder(folder))
        return report("cannot sync the folder of", path, errno);
    return true;
}

DurableFile::SyncFunction DurableFile::setSyncForTest(SyncFunction sync)
{
    // Null brings the real sync back; the returned function is the one in use before, so a test
    // can restore it.
    return durableSyncSlot().exchange(sync ? sync : &durableDataSync);
}

bool DurableFile::syncFolder(const QString &folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    // close may change errno, and write reports errno after a false result, so the value from
    // fsync is kept across it.
    const int code = errno;
    ::close(fd);
    errno = code;
    return synced;
}

bool DurableFile::isLeftoverOf(const QString &name, const QString &fileName)
{
    // The length is compared first, which makes the later access to the dot's position valid. For
    // "a.xml" (5) only names of 12 characters pass, such as "a.xml.k3Zq9B".
    if (name.size() != fileName.size() + 1 + kDurableSuffixLength || !name.startsWith(fileName)
        || name.at(fileName.size()) != QLatin1Char('.'))
        return false;
    for (qsizetype i = fileName.size() + 1; i < name.size(); ++i) {
        const char16_t c = name.at(i).unicode();
        // Compared by ASCII ranges, as a letter test of QChar would also accept letters of other
        // scripts.
        const bool alnum = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z')
                           || (c >= u'0' && c <= u'9');
        if (!alnum)
            return false;
    }
    return true;
}

void DurableFile::removeLeftovers(const QString &path)
{
    removeLeftovers(path, QString());
}

// Two files of one folder are served by a single pass over it. The name cannot tell a leftover
// from the temporary of a write still under way, so this must not run alongside write for the same
// file.
void DurableFile::removeLeftovers(const QString &path, const QString &otherPath)
{
    const QFileInfo info(path);
    const QFileInfo other(otherPath);
    QStringList fileNames{info.fileName()};
    if (!otherPath.isEmpty()) {
        if (other.absolutePath() == info.absolutePath())
            fileNames.append(other.fileName());
        else
            removeLeftovers(otherPath, QString());
    }
    const QString folder = durableFolderOf(path);
    auto isMine = [&fileNames](const QString &name) {
        for (const QString &fileName : fileNames)
            if (isLeftoverOf(name, fileName))
                return true;
        return false;
    };
    QStringList found;
    {
        // Inside a scope the folder is read once; each call takes its own temporaries out.
        DurableLeftoverScopes &scopes = durableLeftoverScopes();
        std::unique_lock<std::mutex> guard(scopes.oLock);
        if (scopes.nOpen > 0) {
            auto known = scopes.folder_m.find(folder);
            if (known == scopes.folder_m.end()) {
                guard.unlock();
                std::optional<DurableFolderRead> read = durableReadFolder(folder);
                if (!read)
                    return;
                guard.lock();
                known = scopes.folder_m.find(folder);
                if (known == scopes.folder_m.end())
                    known = scopes.folder_m.insert(folder, std::move(*read));
            }
            // A reference into the shared map, valid only because the lock is held until the end
            // of this block.
            QStringList &pending = known->oTemporary_l;
            for (auto name = pending.begin(); name != pending.end();) {
                if (isMine(*name)) {
                    found.append(*name);
                    // Taken out before the file is deleted, so later calls in the scope do not try
                    // this name again, even if the deletion fails.
                    name = pending.erase(name);
                } else {
                    ++name;
                }
            }
        } else {
            // Without a scope nothing is cached, so the folder is read afresh and no other thread
            // has to wait for it.
            guard.unlock();
            const std::optional<QStringList> names = durableTemporaryNames(folder);
            if (!names)
                return;
            for (const QString &name : *names)
                if (isMine(name))
                    found.append(name);
        }
    }
    // The lock is released by now, so slow deletions hold up no other thread. A failed deletion is
    // not reported.
    for (const QString &name : found) {
        const QString entryPath = folder + QLatin1Char('/') + name;
        const QFileInfo entry(entryPath);
        // A link of that name is somebody else's, never a temporary of ours; so is a folder.
        if (!entry.isSymLink() && entry.isFile())
            QFile::remove(entryPath);
    }
}

} // namespace kelp::foundation
