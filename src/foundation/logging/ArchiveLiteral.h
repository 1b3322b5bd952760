// File extensions and file-type texts of the settings and job archives; the job archive names
// depend on the engine core of the application state. Static and stateless, any thread.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

namespace kelp::foundation {

class ArchiveLiteral {
public:
    // Settings backup archives.
    static constexpr const char *EXT_ENV = "lmare";
    // Job archives written with the Orb core.
    static constexpr const char *EXT_JOB_ORB = "luaj2";
    // A further job archive extension the Orb core accepts on restore.
    static constexpr const char *EXT_JOB_ORB2 = "luarj";
    // Job archives of the other engine core.
    static constexpr const char *EXT_JOB_CPSI = "luarc";

    // The extension a job backup gets.
    static QString getBackupJobExtension();
    // The extensions a job restore accepts, in this order.
    static QStringList getRestoreJobExtensions();
    // Literal text of the backup and restore dialogs' file type.
    static QString getBackupJobFileTypeDescription();
    static QString getRestoreJobFileTypeDescription();
};

} // namespace kelp::foundation
