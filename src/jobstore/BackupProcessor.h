// Writes the selected jobs of one print method, with everything needed to re-create them on
// another installation, into one job archive ("luaj2"): an editable job goes with every job of
// its layout, the layout folder and the presets they use; every job with its printer's
// registration file and Env folder; then the installation's Env and Log folders. Process-wide
// singleton; backupJob runs on the caller's worker thread, one backup at a time. The caller
// keeps the main window disabled meanwhile.
#pragma once

#include "foundation/lang/RecursiveLock.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>
#include <functional>

namespace kelp::jobstore {

class BackupProcessor {
public:
    // A job or layout file of this length or more is refused.
    static constexpr std::int64_t MAX_FILE_SIZE = 2147483648LL;
    // The progress the caller shows: 0 to 100, or one of these.
    static constexpr int PROGRESS_INDETERMINATE = -1;
    static constexpr int PROGRESS_CLEAR = -2;
    using Progress = std::function<void(int percent)>;
    // Asks the operator a yes/no question; true for yes.
    using Question = std::function<bool(const QString &text)>;
    // Free bytes of the drive holding a path; -1 when they cannot be read.
    using FreeSpaceReader = std::function<std::int64_t(const QString &path)>;

    static BackupProcessor &getInstance();
    // Ends a test's use; the next getInstance makes a fresh one.
    static void disposeInstance();

    // Backs the jobs (keys of the method's job list, in the list's order) up into backPath,
    // building the archive at tempPath first. includeRipData keeps the RIP output of editable
    // jobs; deleteJobs removes the backed-up jobs once the archive is in place. Reports through
    // the job tabler; true when the archive was written and moved into place.
    bool backupJob(int method, const QStringList &keys, const QString &backPath,
                   const QString &tempPath, bool includeRipData, bool deleteJobs);
    // Twice the uncompressed size of the last successful archive: the space a restore needs.
    std::int64_t getRestoreSize() const { return i_iRestoreSize; }
    // Hears the progress; called on the backup's thread. Set before backupJob.
    void setProgress(Progress progress);
    // Replace the operator's dialog and the native free-space reading (tests); nullptr puts
    // the originals back.
    void setQuestion(Question question);
    void setFreeSpaceReader(FreeSpaceReader reader);
    // The lock a backup holds except while the operator is asked (tests).
    foundation::RecursiveLock &getLockForTest() { return i_oLock; }

private:
    BackupProcessor() = default;

    foundation::RecursiveLock i_oLock;
    Progress i_oProgress;
    Question i_oQuestion;
    FreeSpaceReader i_oFreeSpace;
    std::int64_t i_iRestoreSize = 0;
};

} // namespace kelp::jobstore
