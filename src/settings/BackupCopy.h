// What every settings file and document shares about its backup copy and its stored version:
// the copy's name, a copy that tells the operator when it fails, the restore from the copy, the
// removal of the copy and reading a version number.
// Stateless; any thread.
#pragma once

#include <QtCore/QString>

namespace kelp::settings {

class BackupCopy {
public:
    // The full file name with "." and "bak" appended ("AppEnv.xml.bak").
    static QString pathOf(const QString &path);
    // Copies source over target; a failure warns with "EJ2_FLE006_COPY" and answers false.
    static bool copyReported(const QString &source, const QString &target);
    // Copies the backup of path over path. False when there is no backup or the copy failed (the
    // default handler has seen why): only a real copy restores anything.
    static bool recover(const QString &path);
    // Removes the backup copy at bakPath when there is one. A failure goes to the default
    // handler, whose verdict it answers.
    static bool removeCopy(const QString &bakPath);
    // The stored "_VERSION" as a number; throws std::invalid_argument when it is none.
    static double versionNumber(const QString &storedVersion);
};

} // namespace kelp::settings
