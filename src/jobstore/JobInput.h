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
    // errFolder/<key>/ (never over another file). True when the file is safe again.
    static bool giveBack(const Placed &placed, const QString &errFolder, const QString &key);
};

} // namespace kelp::jobstore
