// Places the input file of a new job: a hot-folder file is moved into the job folder (with
// the printer-driver port's numeric extension dropped where asked), other files are copied in
// or read in place; and gives a moved-in file back when the job cannot be made. Static; runs on
// the intake's thread.
#pragma once

#include <QtCore/QString>

namespace kelp::jobstore {

class JobDir;

class JobInput {
public:
    // Where the file went, so that a failed intake can give it back.
    struct Placed {
        QString sMovedFrom;
        QString sMovedTo;
    };

    // Whether the path lies below the hot-folder root (letter case ignored).
    static bool isHotFolderInput(const QString &path);
    // The name without a last extension that reads as a decimal integer ("Job.ps.0012" gives
    // "Job.ps"); the name itself when there is none, or when nothing would be left before it.
    static QString stripNumericExtension(const QString &name);

    // Sets the job's input path and through-keys (not saved) and posts the move or copy line.
    // A move or copy that finally fails is an abnormal return; placed then tells what moved. An
    // input that would take the name of one of the job's own files is refused before it moves.
    static void place(JobDir &job, const QString &path, bool forceCopy, bool stripNumeric,
                      Placed &placed);
    // Moves a moved-in file back where it came from, or, when that fails, into
    // errFolder/<key>/ with "IJ2_JOB037_TAKEN_KEPT" (never over another file, never through a
    // link). True when the file is safe again.
    static bool giveBack(const Placed &placed, const QString &errFolder, const QString &key);

    // A give-back across drives writes its copy into the hot folder first, under
    // "<stagingName(key)>.XXXXXX", held until it is linked to the file's name: a name the
    // hot-folder observer never takes, and the next give-back of the same job removes what a
    // killed one left.
    static constexpr const char *STAGING_PREFIX = ".kelp-back.";
    static QString stagingName(const QString &key);
    static bool isStagingName(const QString &name);

    // In a job folder's work folder: where a taken hot-folder file came from and the name it
    // has in the job folder (a JSON object), written before the file moves, so that a start
    // after a kill or power loss can give it back; and the mark of a spool that failed on the
    // file's own content (or was cancelled), whose job folder the start may delete.
    static constexpr const char *TAKEN_NOTE = "TakenFrom.json";
    static constexpr const char *REJECTED_MARK = "InputRejected";

    // What the start did with a job folder that never completed.
    enum class Taken {
        NONE,      // it holds no file taken from a hot folder: the folder may go
        RETURNED,  // its taken file is back in its hot folder: the folder may go
        KEPT       // its taken file could not go back (a file of that name stands there, the
                   // hot folder is gone or a link, the origin is unknown): the folder stays
    };
    // Gives a taken file back to its hot folder, never over another file or through a link.
    // file receives the taken file's path as it is now (where it went, or where it stays). A
    // note that is not of the job's own input file (its name none the intake gives the file it
    // takes, or not the one the property file keeps) counts as no note.
    static Taken giveBackTaken(const QString &jobFolder, QString *file = nullptr);
    // Marks the job folder's spool as failed on its input; false when the mark was not written.
    static bool markRejected(const QString &jobFolder);
    static bool isRejected(const QString &jobFolder);

private:
    // Moves file back to origin (a hot folder's file path) by its hot folder's resolved path,
    // never over anything there; the job's staging leftovers there go first.
    static bool _moveBack(const QString &file, const QString &origin, const QString &key);
};

} // namespace kelp::jobstore
