// Re-creates the jobs of job archives in the local job store: each archive is checked (member
// names, the program version that may read it, the profiles its jobs need), extracted into a
// fresh folder below the installation's Tmp folder and imported through the directory
// controller of its print method for a registered printer of each job's model; its adjustment
// presets are installed below the installation's Adjust folder, asking before a different
// local file is replaced. Process-wide singleton; restoreJob runs on the caller's worker thread,
// one restore at a time, with the application's job-restoring flag set. The caller keeps the
// main window disabled meanwhile.
#pragma once

#include "foundation/files/IfExtractObserver.h"
#include "foundation/logging/LimitLiteral.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>
#include <functional>
#include <mutex>

namespace kelp::jobstore {

class RestoreProcessor : public foundation::IfExtractObserver {
public:
    // More jobs than this in one method's list are refused.
    static constexpr int MAX_JOBS = foundation::LimitLiteral::MAX_JOB;
    using Progress = std::function<void(int percent)>;
    // Asks the operator a yes/no question; true for yes.
    using Question = std::function<bool(const QString &text)>;
    // The bytes free on the drive of a folder (tests replace the measurement).
    using FreeSpaceReader = std::function<std::int64_t(const QString &path)>;

    static RestoreProcessor &getInstance();
    static void disposeInstance();

    // Restores the archives in order; restoreRipData keeps the RIP output ("cmyk", "bin").
    // A warning on one archive goes on with the next; an archive of a newer program version ends
    // the whole restore. False when an internal error or a refused version ended it, and when
    // any archive was refused (its warning says why): the restore then reports failure.
    bool restoreJob(const QStringList &archives, bool restoreRipData);
    // How many jobs the last restoreJob added.
    int getRestoredCount() const { return i_iRestored; }

    // The progress of the extraction (0 to 100; -1 indeterminate, -2 cleared).
    void notifyPercentChanged(int percent) override;
    void setProgress(Progress progress);
    // Replaces the operator's yes/no dialog (tests); nullptr puts the dialog back.
    void setQuestion(Question question);
    // Replaces the free-space measurement (tests); nullptr puts the real one back.
    void setFreeSpaceReader(FreeSpaceReader reader);

private:
    RestoreProcessor() = default;

    struct Archive;
    // One archive; false when it ends the whole restore. refused is set when the archive was
    // refused with a warning and the restore goes on with the next one.
    bool _restoreArchive(const QString &path, bool restoreRipData, QStringList &extracted,
                         bool &refused);
    // Whether the drive of folder has room for bytes, asking the operator to make room while
    // it has not; false when the operator gave up.
    bool _hasRoomFor(const QString &folder, std::int64_t bytes);
    bool _isRestorable(const QString &folder);
    bool _restoreProfile(const Archive &archive);
    bool _restoreEditableLayout(const Archive &archive, const QString &layout,
                                const QStringList &jobPaths, int &printerNo, int &done);
    bool _restoreVqxJob(const Archive &archive, const QString &jobPath, int &printerNo);
    void _restoreAdjustFile(const Archive &archive, int printerNo);
    void _showRestored(int method, const QString &key, const QString &modelName, int printerNo);
    bool _ask(const QString &text);
    void _progress(int percent);

    std::recursive_mutex i_oLock;
    Progress i_oProgress;
    Question i_oQuestion;
    FreeSpaceReader i_oFreeSpace;
    int i_iRestored = 0;
    // A job limit stopped the restore short: it fails, whatever came before.
    bool i_bMaxOver = false;
    // The extraction folders are removed after the restore: their files may become the jobs'
    // own (further names, not copies).
    bool i_bTakeExtracted = false;
    int i_iLastPercent = -1;
    int i_iJobs = 0;
};

} // namespace kelp::jobstore
