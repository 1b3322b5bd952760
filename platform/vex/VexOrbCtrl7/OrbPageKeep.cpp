#include "OrbPageKeep.h"

#include <QtCore/QFile>
#include <QtCore/QStorageInfo>

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kelp::vex::orb {

namespace {
namespace pagekeep {

// The most bytes one read or write call moves.
constexpr qint64 IO_CHUNK = qint64(64) << 20;

// Moves the whole of "size" bytes at the file's start through pread or pwrite.
template <typename Transfer, typename Data>
bool transferAll(Transfer transfer, int fd, Data *data, qint64 size)
{
    qint64 done = 0;
    while (done < size) {
        const ssize_t n = transfer(fd, data + done, size_t(std::min(size - done, IO_CHUNK)), done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

bool writeAll(int fd, const char *data, qint64 size)
{
    return transferAll(::pwrite, fd, data, size);
}

bool readAll(int fd, char *data, qint64 size)
{
    return transferAll(::pread, fd, data, size);
}

// A file in the folder that has no name any more: it goes when its descriptor is closed. None
// when the folder's disk would keep less free than twice the file's size again: the tiles'
// raster files come first.
int anonymousFile(const QString &dir, qint64 size)
{
    const QStorageInfo disk(dir);
    if (!disk.isValid() || disk.bytesAvailable() < 3 * size)
        return -1;
    QByteArray path = QFile::encodeName(dir + QStringLiteral("/page-XXXXXX"));
    const int fd = ::mkostemp(path.data(), O_CLOEXEC);
    if (fd >= 0)
        ::unlink(path.constData());
    return fd;
}

} // namespace pagekeep
} // namespace

std::optional<OrbPageKey> OrbPageKey::of(const QString &input, OrbFormat format, int page,
                                         double xDpi, double yDpi, int maxWidth, int maxHeight,
                                         const QString &program)
{
    struct stat info {};
    if (::stat(QFile::encodeName(input).constData(), &info) != 0)
        return std::nullopt;
    OrbPageKey key;
    key.input = input;
    key.device = quint64(info.st_dev);
    key.inode = quint64(info.st_ino);
    key.size = qint64(info.st_size);
    key.modifiedNs = qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    key.format = format;
    key.page = page;
    key.xDpi = xDpi;
    key.yDpi = yDpi;
    key.maxWidth = maxWidth;
    key.maxHeight = maxHeight;
    key.program = program;
    return key;
}

struct OrbPageKeep::Kept {
    QString job;
    OrbPageKey key;
    OrbPageKind kind = OrbPageKind::Vector;
    // The dots in memory, or their shape with the dots in the file.
    OrbCmykImage image;
    int fd = -1;
    qint64 bytes = 0;

    Kept() = default;
    Kept(const Kept &) = delete;
    Kept &operator=(const Kept &) = delete;
    ~Kept()
    {
        if (fd >= 0)
            ::close(fd);
    }
    qint64 memory() const { return fd >= 0 ? 0 : bytes; }
};

OrbPageKeep::OrbPageKeep(qint64 memoryMax) : i_nMemoryMax(memoryMax) {}

OrbPageKeep::~OrbPageKeep() = default;

OrbPageKeep &OrbPageKeep::instance()
{
    static OrbPageKeep c_oKeep;
    return c_oKeep;
}

qint64 OrbPageKeep::_memoryUsed() const
{
    qint64 used = 0;
    for (const std::shared_ptr<Kept> &kept : i_oKept)
        used += kept->memory();
    return used;
}

std::optional<OrbPage> OrbPageKeep::find(const QString &job, const OrbPageKey &key)
{
    std::shared_ptr<Kept> found;
    {
        std::scoped_lock guard(i_oLock);
        const auto at = std::find_if(i_oKept.begin(), i_oKept.end(),
                                     [&job](const auto &kept) { return kept->job == job; });
        if (at == i_oKept.end())
            return std::nullopt;
        found = *at;
        i_oKept.erase(at);
        if (!(found->key == key))
            return std::nullopt;  // the input or the rendering changed: dropped
        i_oKept.push_back(found);
    }
    OrbPage page;
    page.eKind = found->kind;
    page.cmyk = found->image;
    if (found->fd < 0)
        return page;
    // Read outside the lock: the entry (and its file) lives while found holds it.
    page.cmyk.px = QByteArray(found->bytes, Qt::Uninitialized);
    if (pagekeep::readAll(found->fd, page.cmyk.px.data(), found->bytes))
        return page;
    drop(job);
    return std::nullopt;
}

bool OrbPageKeep::keep(const QString &job, const QString &workDir, const OrbPageKey &key,
                       const OrbPage &page)
{
    drop(job);
    auto kept = std::make_shared<Kept>();
    kept->job = job;
    kept->key = key;
    kept->kind = page.eKind;
    kept->image = page.cmyk;
    kept->bytes = page.cmyk.px.size();
    if (page.cmyk.isNull() || kept->bytes != qint64(page.cmyk.iWidth) * page.cmyk.iHeight * 4)
        return false;
    std::unique_lock guard(i_oLock);
    // The jobs used least recently make room first.
    while (int(i_oKept.size()) >= JOBS_MAX)
        i_oKept.erase(i_oKept.begin());
    if (_memoryUsed() + kept->bytes > i_nMemoryMax) {
        guard.unlock();
        // The dots share the caller's page until then: only the file holds them afterwards.
        kept->image.px = QByteArray();
        kept->fd = pagekeep::anonymousFile(workDir, kept->bytes);
        if (kept->fd < 0 || !pagekeep::writeAll(kept->fd, page.cmyk.px.constData(), kept->bytes))
            return false;
        guard.lock();
        while (int(i_oKept.size()) >= JOBS_MAX)
            i_oKept.erase(i_oKept.begin());
    }
    i_oKept.push_back(std::move(kept));
    return true;
}

void OrbPageKeep::drop(const QString &job)
{
    std::shared_ptr<Kept> dropped;  // closed after the lock is let go
    std::scoped_lock guard(i_oLock);
    const auto at = std::find_if(i_oKept.begin(), i_oKept.end(),
                                 [&job](const auto &kept) { return kept->job == job; });
    if (at == i_oKept.end())
        return;
    dropped = *at;
    i_oKept.erase(at);
}

void OrbPageKeep::clear()
{
    std::vector<std::shared_ptr<Kept>> dropped;
    std::scoped_lock guard(i_oLock);
    dropped.swap(i_oKept);
}

bool OrbPageKeep::holds(const QString &job) const
{
    std::scoped_lock guard(i_oLock);
    return std::any_of(i_oKept.begin(), i_oKept.end(),
                       [&job](const auto &kept) { return kept->job == job; });
}

bool OrbPageKeep::holdsInFile(const QString &job) const
{
    std::scoped_lock guard(i_oLock);
    return std::any_of(i_oKept.begin(), i_oKept.end(), [&job](const auto &kept) {
        return kept->job == job && kept->fd >= 0;
    });
}

} // namespace kelp::vex::orb
