#include "foundation/files/DurableFile.h"

#include "foundation/lang/HelperRounds.h"

#include "vex/VexHeldTemporary.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QHash>
#include <QtCore/QStringList>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <functional>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace kelp::foundation {

namespace {

constexpr int kDurableSuffixLength = 6;

int durableDataSync(int fd)
{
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
    while (done < length) {
        const ssize_t put = ::write(fd, data + done, std::size_t(length - done));
        if (put < 0) {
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
        if (durableHasTemporaryShape(entry->d_name, std::strlen(entry->d_name)))
            found.append(QFile::decodeName(entry->d_name));
    }
    ::closedir(dir);
    return found;
}

// One read of a folder: every name in it with the type the read gave (a d_type), and those of
// temporary shape that nobody has taken out yet.
struct DurableFolderRead {
    QStringList oAll_l;
    std::vector<unsigned char> type_l;
    QStringList oTemporary_l;
};

std::optional<DurableFolderRead> durableReadFolder(const QString &folder)
{
    // The entries straight from the kernel: an open, the reads and a close, without the status
    // look of a directory stream.
    const int fd = ::open(QFile::encodeName(folder).constData(),
                          O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    DurableFolderRead read;
    alignas(8) char buffer[16384];
    for (;;) {
        const ssize_t filled = ::getdents64(fd, buffer, sizeof buffer);
        if (filled < 0 && errno == EINTR)
            continue;
        if (filled < 0) {
            ::close(fd);
            return std::nullopt;
        }
        if (filled == 0)
            break;
        for (ssize_t at = 0; at < filled;) {
            const auto *entry = reinterpret_cast<const dirent64 *>(buffer + at);
            at += entry->d_reclen;
            const std::size_t length = std::strlen(entry->d_name);
            if ((length == 1 && entry->d_name[0] == '.')
                || (length == 2 && entry->d_name[0] == '.' && entry->d_name[1] == '.'))
                continue;
            const QString name = QFile::decodeName(QByteArray::fromRawData(entry->d_name,
                                                                          qsizetype(length)));
            read.oAll_l.append(name);
            read.type_l.push_back(entry->d_type);
            if (durableHasTemporaryShape(entry->d_name, length))
                read.oTemporary_l.append(name);
        }
    }
    ::close(fd);
    return read;
}

// Whether path is absolute with no empty, "." or ".." part, so its folder is the text before its
// last separator.
bool durableIsCleanAbsolute(QStringView path)
{
    if (!path.startsWith(QLatin1Char('/')))
        return false;
    // One pass over the parts after the leading separator: none empty, "." or "..".
    qsizetype start = 1;
    for (qsizetype at = 1; at <= path.size(); ++at) {
        if (at < path.size() && path[at] != QLatin1Char('/'))
            continue;
        const QStringView part = path.sliced(start, at - start);
        if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String(".."))
            return false;
        start = at + 1;
    }
    return true;
}

// The folder removeLeftovers looks in for the temporaries of a file in it, and the key of its
// read in the scopes.
QString durableFolderOf(const QString &path)
{
    if (durableIsCleanAbsolute(path)) {
        const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
        if (slash > 0)
            return path.left(slash);
    }
    return QFileInfo(path).absolutePath();
}

// The file name of path: what follows its last separator.
QString durableNameOf(const QString &path)
{
    if (durableIsCleanAbsolute(path))
        return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    return QFileInfo(path).fileName();
}

// The folder reads of the open scopes with the lock that guards them: one of several, chosen by
// the folder, so the listing's threads seldom wait for each other.
struct DurableFolderShard {
    std::mutex oLock;
    QHash<QString, DurableFolderRead> folder_m;
};

// What the open leftover scopes know: each folder read so far with the temporaries it held
// that are not removed yet.
struct DurableLeftoverScopes {
    static constexpr std::size_t SHARDS = 32;
    std::mutex oLock;
    int nOpen = 0;
    // nOpen for a look without that lock; set before the reads are dropped at the end.
    std::atomic<int> nOpenHint{0};
    std::array<DurableFolderShard, SHARDS> shard_l;

    DurableFolderShard &shardOf(const QString &folder)
    {
        return shard_l[qHash(folder) % SHARDS];
    }
};

DurableLeftoverScopes &durableLeftoverScopes()
{
    static DurableLeftoverScopes scopes;
    return scopes;
}

bool durableScopeOpen(const DurableLeftoverScopes &scopes)
{
    return scopes.nOpenHint.load(std::memory_order_acquire) > 0;
}

// The read of folder, made now when the scopes have none (and read is set); null when no scope
// is open, the folder is not known and read is not set, or it cannot be read. guard holds the
// folder's shard on return, released while the folder is read.
DurableFolderRead *durableKnownRead(DurableLeftoverScopes &scopes, DurableFolderShard &shard,
                                    std::unique_lock<std::mutex> &guard, const QString &folder,
                                    bool read)
{
    if (!durableScopeOpen(scopes))
        return nullptr;
    auto known = shard.folder_m.find(folder);
    if (known != shard.folder_m.end())
        return &*known;
    if (!read)
        return nullptr;
    guard.unlock();
    std::optional<DurableFolderRead> made = durableReadFolder(folder);
    guard.lock();
    // The scope may have closed meanwhile: its reads must not outlive it.
    if (!made || !durableScopeOpen(scopes))
        return nullptr;
    known = shard.folder_m.find(folder);
    if (known == shard.folder_m.end())
        known = shard.folder_m.insert(folder, std::move(*made));
    return &*known;
}

std::optional<DurableFile::LeftoverScope::Entry> durableEntryOf(const QString &path, bool read)
{
    using Entry = DurableFile::LeftoverScope::Entry;
    DurableLeftoverScopes &scopes = durableLeftoverScopes();
    if (!durableScopeOpen(scopes))
        return std::nullopt;
    // Only a plain name in a folder is looked up; anything else is for the caller to look at.
    if (!durableIsCleanAbsolute(path))
        return std::nullopt;
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    if (slash <= 0)
        return std::nullopt;
    const QString folder = path.left(slash);
    const QStringView name = QStringView(path).mid(slash + 1);
    DurableFolderShard &shard = scopes.shardOf(folder);
    std::unique_lock<std::mutex> guard(shard.oLock);
    const DurableFolderRead *known = durableKnownRead(scopes, shard, guard, folder, read);
    if (!known)
        return std::nullopt;
    const qsizetype index = known->oAll_l.indexOf(name);
    if (index < 0) {
        // Not in the read: only a look tells whether something wrote it since by other means
        // (another process, a writer outside the program's file helpers). One that is there now
        // is for the caller to look at.
        guard.unlock();
        struct stat info {};
        if (::lstat(QFile::encodeName(path).constData(), &info) == 0 || errno != ENOENT)
            return std::nullopt;
        return Entry::Missing;
    }
    switch (known->type_l[size_t(index)]) {
    case DT_REG:
        return Entry::File;
    case DT_DIR:
        return Entry::Folder;
    default:
        return std::nullopt;
    }
}

} // namespace

DurableFile::LeftoverScope::LeftoverScope()
{
    DurableLeftoverScopes &scopes = durableLeftoverScopes();
    const std::lock_guard<std::mutex> guard(scopes.oLock);
    scopes.nOpenHint.store(++scopes.nOpen, std::memory_order_release);
}

DurableFile::LeftoverScope::~LeftoverScope()
{
    DurableLeftoverScopes &scopes = durableLeftoverScopes();
    const std::lock_guard<std::mutex> guard(scopes.oLock);
    scopes.nOpenHint.store(--scopes.nOpen, std::memory_order_release);
    if (scopes.nOpen > 0)
        return;
    // The reads leave the shards at once, so no later look answers from them, and are freed on
    // a thread of their own: a listing's thousands of folder reads take milliseconds to free,
    // which the operation that ends here need not wait for. (A plain thread, not the shared
    // pool: its start orders the hand-over for the thread checker too.)
    auto dropped = std::make_shared<std::vector<QHash<QString, DurableFolderRead>>>();
    dropped->reserve(scopes.shard_l.size());
    for (DurableFolderShard &shard : scopes.shard_l) {
        const std::lock_guard<std::mutex> shardGuard(shard.oLock);
        if (!shard.folder_m.isEmpty())
            dropped->push_back(std::exchange(shard.folder_m, {}));
    }
    if (dropped->empty())
        return;
    try {
        std::thread([dropped]() mutable { dropped.reset(); }).detach();
    } catch (const std::system_error &) {
        // No thread to be had: they are freed here.
    }
}

std::optional<QStringList> DurableFile::LeftoverScope::folderNames(const QString &folder)
{
    DurableLeftoverScopes &scopes = durableLeftoverScopes();
    if (!durableScopeOpen(scopes))
        return std::nullopt;
    const QString key = durableFolderOf(folder + QStringLiteral("/x"));
    DurableFolderShard &shard = scopes.shardOf(key);
    std::unique_lock<std::mutex> guard(shard.oLock);
    const DurableFolderRead *known = durableKnownRead(scopes, shard, guard, key, true);
    if (!known)
        return std::nullopt;
    return known->oAll_l;
}

std::optional<DurableFile::LeftoverScope::Entry>
DurableFile::LeftoverScope::entryOf(const QString &path)
{
    return durableEntryOf(path, true);
}

std::optional<DurableFile::LeftoverScope::Entry>
DurableFile::LeftoverScope::knownEntryOf(const QString &path)
{
    return durableEntryOf(path, false);
}

bool DurableFile::LeftoverScope::isFile(const QString &path)
{
    if (const std::optional<Entry> entry = durableEntryOf(path, true))
        return *entry == Entry::File;
    return QFileInfo(path).isFile();
}

void DurableFile::LeftoverScope::changed(const QString &path)
{
    DurableLeftoverScopes &scopes = durableLeftoverScopes();
    if (!durableScopeOpen(scopes) || path.isEmpty())
        return;
    const QString clean = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    // What was read of the path itself or of a folder under it is read again when next asked.
    const QString under = clean + QLatin1Char('/');
    for (DurableFolderShard &shard : scopes.shard_l) {
        const std::lock_guard<std::mutex> guard(shard.oLock);
        shard.folder_m.removeIf([&clean, &under](const auto &read) {
            return read.key() == clean || read.key().startsWith(under);
        });
    }
    // The entry of the path, and of each folder above it (a made folder may have made its
    // parents), in the reads of the folders holding them, as they are now.
    QString entry = clean;
    for (qsizetype slash = entry.lastIndexOf(QLatin1Char('/')); slash > 0;
         slash = entry.lastIndexOf(QLatin1Char('/'))) {
        const QString folder = entry.left(slash);
        DurableFolderShard &shard = scopes.shardOf(folder);
        const std::lock_guard<std::mutex> guard(shard.oLock);
        const auto known = shard.folder_m.find(folder);
        if (known != shard.folder_m.end()) {
            DurableFolderRead &read = *known;
            const QString name = entry.mid(slash + 1);
            const qsizetype index = read.oAll_l.indexOf(name);
            struct stat info {};
            if (::lstat(QFile::encodeName(entry).constData(), &info) != 0 && errno == ENOENT) {
                if (index >= 0) {
                    read.oAll_l.removeAt(index);
                    read.type_l.erase(read.type_l.begin() + index);
                }
                read.oTemporary_l.removeAll(name);
            } else {
                // A type the look could not get is left for the caller to look at.
                const unsigned char type = S_ISREG(info.st_mode)   ? DT_REG
                                           : S_ISDIR(info.st_mode) ? DT_DIR
                                           : S_ISLNK(info.st_mode) ? DT_LNK
                                                                   : DT_UNKNOWN;
                if (index >= 0) {
                    read.type_l[size_t(index)] = type;
                } else {
                    read.oAll_l.append(name);
                    read.type_l.push_back(type);
                }
            }
        }
        entry = folder;
    }
}

namespace {

thread_local DurableFile::SyncBatch *t_pDurableBatch = nullptr;

// One batch's commit waiting in the group below: its files and folders, and how it went.
struct DurableSyncRequest {
    QStringList sPath_l;
    QStringList sFolder_l;
    bool bDone = false;
    bool bSynced = true;
    QString sError;

    void fail(const char *step, const QString &name, int code)
    {
        if (bSynced)
            sError = durableErrno(step, name, code);
        bSynced = false;
    }
};

// Batches committed at the same time on several threads (intakes of new jobs side by side) are
// synced in one round: the first to come syncs everything waiting and the others wait for it,
// so a folder they share is synced once and one journal commit carries all their files.
struct DurableSyncGroup {
    std::mutex oLock;
    std::condition_variable oDone;
    std::vector<DurableSyncRequest *> oPending_l;
    bool bSyncing = false;
};

DurableSyncGroup &durableSyncGroup()
{
    static DurableSyncGroup c_oGroup;
    return c_oGroup;
}

// Runs work(0) .. work(count - 1) on up to DURABLE_SYNC_THREADS threads at once, this one among
// them. The syncs of a round each wait for the disk, mostly for a flush of its cache: waits made
// at the same time share one flush and one journal commit, where waits one after another pay
// for each (measured: a job's 14 files took 14 flushes in a row).
constexpr size_t DURABLE_SYNC_THREADS = 8;

void durableEachAtOnce(size_t count, const std::function<void(size_t)> &work)
{
    // The helpers stay for the life of the process, sleeping between rounds: a round started
    // two sets of threads for every job a hot folder took in. Never destroyed, as they sleep
    // on it until the process ends.
    static HelperRounds *const c_pHelpers = new HelperRounds(DURABLE_SYNC_THREADS);
    c_pHelpers->run(count, work);
}

void durableSyncRound(const std::vector<DurableSyncRequest *> &round)
{
    // Every file's write-back is started before the first wait, so one journal commit carries
    // most of them and the later syncs find their data on its way.
    struct Opened {
        int fd;
        DurableSyncRequest *request;
        const QString *path;
        int code = 0;
    };
    std::vector<Opened> opened;
    for (DurableSyncRequest *request : round) {
        for (const QString &path : std::as_const(request->sPath_l)) {
            const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
            if (fd < 0) {
                // Removed again within the step: its folder's sync makes that durable.
                if (errno != ENOENT)
                    request->fail("cannot open to sync", path, errno);
                continue;
            }
            ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
            opened.push_back({fd, request, &path});
        }
    }
    const DurableFile::SyncFunction sync = durableSyncSlot().load();
    durableEachAtOnce(opened.size(), [&](size_t i) {
        opened[i].code = sync(opened[i].fd);
        ::close(opened[i].fd);
    });
    for (const Opened &file : opened)
        if (file.code != 0)
            file.request->fail("cannot sync", *file.path, file.code);
    // Each folder once, its outcome told to every batch that holds it.
    QStringList folders;
    for (DurableSyncRequest *request : round)
        for (const QString &folder : std::as_const(request->sFolder_l))
            if (!folders.contains(folder))
                folders.append(folder);
    std::vector<int> folderCode(size_t(folders.size()), 0);
    durableEachAtOnce(folderCode.size(), [&](size_t i) {
        folderCode[i] = DurableFile::syncFolder(folders.at(qsizetype(i))) ? 0 : errno;
    });
    for (DurableSyncRequest *request : round) {
        for (const QString &folder : std::as_const(request->sFolder_l)) {
            const int code = folderCode[size_t(folders.indexOf(folder))];
            if (code != 0)
                request->fail("cannot sync the folder", folder, code);
        }
    }
}

} // namespace

DurableFile::SyncBatch::SyncBatch() : i_bOwner(t_pDurableBatch == nullptr)
{
    if (i_bOwner)
        t_pDurableBatch = this;
}

DurableFile::SyncBatch::~SyncBatch()
{
    (void)commit();
}

bool DurableFile::SyncBatch::isOpen()
{
    return t_pDurableBatch != nullptr;
}

void DurableFile::SyncBatch::adopt(const QString &path)
{
    if (t_pDurableBatch) {
        const QFileInfo info(path);
        t_pDurableBatch->_add(info.absoluteFilePath(), info.absolutePath());
    }
}

void DurableFile::SyncBatch::_add(const QString &path, const QString &folder)
{
    if (!i_sPath_l.contains(path))
        i_sPath_l.append(path);
    if (!i_sFolder_l.contains(folder))
        i_sFolder_l.append(folder);
}

bool DurableFile::SyncBatch::commit(QString *error)
{
    if (!i_bOwner || i_bDone)
        return true;
    i_bDone = true;
    t_pDurableBatch = nullptr;
    if (i_sPath_l.isEmpty() && i_sFolder_l.isEmpty())
        return true;
    DurableSyncRequest request;
    request.sPath_l = std::exchange(i_sPath_l, {});
    request.sFolder_l = std::exchange(i_sFolder_l, {});
    DurableSyncGroup &group = durableSyncGroup();
    std::unique_lock lock(group.oLock);
    group.oPending_l.push_back(&request);
    while (!request.bDone) {
        if (group.bSyncing) {
            group.oDone.wait(lock);
            continue;
        }
        group.bSyncing = true;
        const std::vector<DurableSyncRequest *> round = std::exchange(group.oPending_l, {});
        lock.unlock();
        try {
            durableSyncRound(round);
        } catch (...) {
            for (DurableSyncRequest *failed : round)
                failed->fail("cannot sync", failed->sPath_l.value(0), ENOMEM);
        }
        lock.lock();
        for (DurableSyncRequest *done : round)
            done->bDone = true;
        group.bSyncing = false;
        group.oDone.notify_all();
    }
    if (!request.bSynced && error)
        *error = request.sError;
    return request.bSynced;
}

bool DurableFile::write(const QString &path, const QByteArray &bytes, QString *error)
{
    const QFileInfo info(path);
    const QString folder = info.absolutePath();
    QByteArray temp = QFile::encodeName(info.absoluteFilePath() + QStringLiteral(".XXXXXX"));
    auto report = [&](const char *step, const QString &name, int code) {
        if (error)
            *error = durableErrno(step, name, code);
        return false;
    };
    // The temporary is held until it is renamed or removed, so no clean-up of leftovers takes
    // it meanwhile (hold keeps the lock past the checked close).
    const int fd = vex::vexMakeHeldTemporary(temp);
    if (fd < 0)
        return report("cannot create a temporary file for", path, errno);
    const int hold = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    // The replaced file keeps its permission bits; a new one is readable by every user of the
    // installation (mkostemp makes it private to the owner).
    struct stat old {};
    const bool replacing = ::stat(QFile::encodeName(path).constData(), &old) == 0;
    ::fchmod(fd, replacing ? (old.st_mode & 07777) : 0644);
    SyncBatch *const batch = t_pDurableBatch;
    int code = 0;
    const char *step = nullptr;
    if (!durableWriteAll(fd, bytes.constData(), bytes.size(), code))
        step = "cannot write";
    else if (!batch && (code = durableSyncSlot().load()(fd)) != 0)
        step = "cannot sync";
    if (::close(fd) != 0 && !step) {
        step = "cannot close";
        code = errno;
    }
    if (!step && std::rename(temp.constData(), QFile::encodeName(path).constData()) != 0) {
        step = "cannot rename into";
        code = errno;
    }
    if (step)
        ::unlink(temp.constData());
    if (hold >= 0)
        ::close(hold);
    if (step)
        return report(step, path, code);
    LeftoverScope::changed(path);
    if (batch) {
        batch->_add(info.absoluteFilePath(), folder);
        return true;
    }
    if (!syncFolder(folder))
        return report("cannot sync the folder of", path, errno);
    return true;
}

bool DurableFile::writeNow(const QString &path, const QByteArray &bytes, QString *error)
{
    SyncBatch *const batch = std::exchange(t_pDurableBatch, nullptr);
    const bool written = write(path, bytes, error);
    t_pDurableBatch = batch;
    return written;
}

DurableFile::SyncFunction DurableFile::setSyncForTest(SyncFunction sync)
{
    return durableSyncSlot().exchange(sync ? sync : &durableDataSync);
}

bool DurableFile::syncFolder(const QString &folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    const int code = errno;
    ::close(fd);
    errno = code;
    return synced;
}

bool DurableFile::isLeftoverOf(const QString &name, const QString &fileName)
{
    if (name.size() != fileName.size() + 1 + kDurableSuffixLength || !name.startsWith(fileName)
        || name.at(fileName.size()) != QLatin1Char('.'))
        return false;
    for (qsizetype i = fileName.size() + 1; i < name.size(); ++i) {
        const char16_t c = name.at(i).unicode();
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

void DurableFile::removeLeftovers(const QString &path, const QString &otherPath)
{
    // Each document load comes here: the folders and names are taken from the texts where they
    // are plain, without a file information object each.
    const QString folder = durableFolderOf(path);
    QStringList fileNames{durableNameOf(path)};
    if (!otherPath.isEmpty()) {
        if (durableFolderOf(otherPath) == folder)
            fileNames.append(durableNameOf(otherPath));
        else
            removeLeftovers(otherPath, QString());
    }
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
        DurableFolderShard &shard = scopes.shardOf(folder);
        std::unique_lock<std::mutex> guard(shard.oLock);
        if (durableScopeOpen(scopes)) {
            DurableFolderRead *known = durableKnownRead(scopes, shard, guard, folder, true);
            if (!known)
                return;
            QStringList &pending = known->oTemporary_l;
            for (auto name = pending.begin(); name != pending.end();) {
                if (isMine(*name)) {
                    found.append(*name);
                    name = pending.erase(name);
                } else {
                    ++name;
                }
            }
        } else {
            guard.unlock();
            const std::optional<QStringList> names = durableTemporaryNames(folder);
            if (!names)
                return;
            for (const QString &name : *names)
                if (isMine(name))
                    found.append(name);
        }
    }
    for (const QString &name : found) {
        const QString entryPath = folder + QLatin1Char('/') + name;
        // A link of that name is somebody else's, never a temporary of ours; so is a folder; and
        // one a live save holds is being written, not left over.
        if (vex::vexRemoveUnheldTemporary(QFile::encodeName(entryPath)))
            LeftoverScope::changed(entryPath);
    }
}

} // namespace kelp::foundation
