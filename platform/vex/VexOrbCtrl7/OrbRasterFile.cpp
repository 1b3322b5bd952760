#include "OrbRasterFile.h"

#include "OrbPageBuffers.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace kelp::vex::orb {

namespace {
namespace rasterfile {

// Direct writes start, and are sized, on multiples of this (the largest logical block of the
// disks in use; a smaller one divides it).
constexpr qint64 DIRECT_BLOCK = 4096;
// The file goes out through a buffer of this size (one of the pages' kept buffers).
constexpr qint64 STAGE_BYTES = qint64(4) << 20;

// A kept buffer, its first byte on a block's start, handed back when done.
class Stage {
public:
    Stage() : m_bytes(OrbPageBuffers::take(STAGE_BYTES + DIRECT_BLOCK)) {}
    ~Stage() { OrbPageBuffers::give(std::move(m_bytes)); }
    Stage(const Stage &) = delete;
    Stage &operator=(const Stage &) = delete;

    char *get()
    {
        const auto start = reinterpret_cast<std::uintptr_t>(m_bytes.data());
        return m_bytes.data() + ((-start) & std::uintptr_t(DIRECT_BLOCK - 1));
    }

private:
    QByteArray m_bytes;
};

// All of size bytes at data; false on an error (errno says which).
bool writeAll(int fd, const char *data, qint64 size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size_t(size));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = EIO;
            return false;
        }
        data += n;
        size -= n;
    }
    return true;
}

// The header, then the planes, written into fd.
bool writeFile(int fd, const QByteArray &head, const QByteArray &planes)
{
    const qint64 total = head.size() + planes.size();
    // Bytes [from, from + size) of the header and the planes one after the other, into to.
    const auto gather = [&](char *to, qint64 from, qint64 size) {
        if (from < head.size()) {
            const qint64 part = std::min(size, head.size() - from);
            std::memcpy(to, head.constData() + from, size_t(part));
            to += part;
            from += part;
            size -= part;
        }
        if (size > 0)
            std::memcpy(to, planes.constData() + (from - head.size()), size_t(size));
    };
    qint64 at = 0;
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0 && total >= DIRECT_BLOCK && ::fcntl(fd, F_SETFL, flags | O_DIRECT) == 0) {
        Stage stage;
        while (total - at >= DIRECT_BLOCK) {
            const qint64 size = std::min(STAGE_BYTES, (total - at) & ~(DIRECT_BLOCK - 1));
            gather(stage.get(), at, size);
            if (!writeAll(fd, stage.get(), size)) {
                // A file system may refuse direct writes only when they are made: the rest
                // goes through the cache from where the file stands.
                if (errno != EINVAL)
                    return false;
                const off_t stands = ::lseek(fd, 0, SEEK_CUR);
                if (stands < 0)
                    return false;
                at = qint64(stands);
                break;
            }
            at += size;
        }
    }
    if (flags >= 0 && (flags & O_DIRECT) == 0 && ::fcntl(fd, F_SETFL, flags) != 0)
        return false;
    // The rest: the file's last partial block, or all of it.
    if (at < head.size()) {
        if (!writeAll(fd, head.constData() + at, head.size() - at))
            return false;
        at = head.size();
    }
    return writeAll(fd, planes.constData() + (at - head.size()), total - at);
}

} // namespace rasterfile
} // namespace

qint64 orbWriteRasterUncached(const QString &path, const VexRaster &raster)
{
    return vexWriteRasterWith(path, raster, [&raster](QFile &file, const QByteArray &head) {
        return file.flush() && rasterfile::writeFile(file.handle(), head, raster.data);
    });
}

} // namespace kelp::vex::orb
