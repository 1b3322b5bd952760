// The page a tiled job's RIP rendered, kept while the job's further tiles are RIPped, so every
// tile is cut from that one rendering instead of the page being rendered again for each tile.
// One page per job (by its folder), under a key that names everything the rendering depends
// on; a lookup under another key drops it. Pages are kept in memory up to a bound over all
// jobs; a page beyond it goes into a temporary file in the job's work folder, unlinked as soon
// as it is made (nothing stays on disk when the process ends). Whatever cannot be kept or read
// back is simply rendered again. Safe to use from several threads (one tiled job each).
#pragma once

#include "OrbEngine.h"

#include <QtCore/QString>

#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace kelp::vex::orb {

// What one page's rendering depends on: the input as it lies on disk, its format, the page,
// the resolution, the size bound and the program that renders it.
struct OrbPageKey {
    QString input;
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = -1;
    qint64 modifiedNs = 0;
    OrbFormat format = OrbFormat::Unknown;
    int page = 0;
    double xDpi = 0;
    double yDpi = 0;
    int maxWidth = 0;
    int maxHeight = 0;
    QString program;

    bool operator==(const OrbPageKey &) const = default;

    // The key of that rendering of the input as it is now; none when the input cannot be
    // looked at (nothing is then kept).
    static std::optional<OrbPageKey> of(const QString &input, OrbFormat format, int page,
                                        double xDpi, double yDpi, int maxWidth, int maxHeight,
                                        const QString &program);
};

class OrbPageKeep {
public:
    // The most bytes of dots kept in memory over all jobs when nothing else is said.
    static constexpr qint64 MEMORY_MAX = qint64(256) << 20;
    // The most jobs with a page kept; the one used least recently goes first.
    static constexpr int JOBS_MAX = 4;

    explicit OrbPageKeep(qint64 memoryMax = MEMORY_MAX);
    ~OrbPageKeep();
    OrbPageKeep(const OrbPageKeep &) = delete;
    OrbPageKeep &operator=(const OrbPageKeep &) = delete;

    // The one the engine uses.
    static OrbPageKeep &instance();

    // The page kept for the job under key (its kind and dots); none when the job has none,
    // when it was kept under another key (it is dropped then) or when its file cannot be read.
    std::optional<OrbPage> find(const QString &job, const OrbPageKey &key);
    // Keeps the page's kind and dots for the job under key, in place of what it had; false
    // when it could not be kept (nothing is kept for the job then).
    bool keep(const QString &job, const QString &workDir, const OrbPageKey &key,
              const OrbPage &page);
    void drop(const QString &job);
    void clear();

    // Whether the job has a page kept, and whether it lies in a file.
    bool holds(const QString &job) const;
    bool holdsInFile(const QString &job) const;

private:
    struct Kept;

    qint64 _memoryUsed() const;

    const qint64 i_nMemoryMax;
    mutable std::mutex i_oLock;
    // Least recently used first.
    std::vector<std::shared_ptr<Kept>> i_oKept;
};

} // namespace kelp::vex::orb
