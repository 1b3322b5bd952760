// A job's last run that ended failed or cancelled, kept in the job folder's work folder so that
// the job list reads the same after a restart: the job documents record only whether a job
// printed. The note is written when a job's status becomes failed or cancelled and removed when
// it becomes anything else (the job is run, edited or printed again). Static; any thread.
#pragma once

#include <QtCore/QString>

#include <optional>

namespace kelp::jobstore {

class JobRunNote {
public:
    // In the job folder's work folder: {"status":"failed"} or {"status":"cancelled"}.
    static constexpr const char *NOTE = "RunOutcome.json";

    // Whether the status (its first byte) is one the note keeps.
    static bool isKept(int status);
    // Writes the note of a failed or cancelled status, durably; false when it was not written
    // (or the status is not one the note keeps).
    static bool write(const QString &jobFolder, int status);
    // Removes the note; true when none is left.
    static bool clear(const QString &jobFolder);
    // The status the note keeps: IDX_FAILED or IDX_CANCEL; none without a note, or for a note
    // that is not one this class writes.
    static std::optional<int> read(const QString &jobFolder);
};

} // namespace kelp::jobstore
