/*
 * Chooses job archive extensions and file-type texts by the core index in the application state,
 * which is read anew on each call, so the core descriptor must be set before these are used.
 */
#include "foundation/logging/ArchiveLiteral.h"

#include "foundation/logging/AppStat.h"
#include "foundation/logging/LiteralLocalizer.h"

namespace kelp::foundation {

namespace {

// The core index AppStat gives the Orb engine family.
constexpr int CORE_ORB = 1;

bool isOrbCore()
{
    return AppStat::getInstance().getCore() == CORE_ORB;
}

} // namespace

QString ArchiveLiteral::getBackupJobExtension()
{
    return QString::fromLatin1(isOrbCore() ? EXT_JOB_ORB : EXT_JOB_CPSI);
}

QStringList ArchiveLiteral::getRestoreJobExtensions()
{
    // The Orb core restores two extensions but writes only the first, so its restore text (d011)
    // differs from its backup text (d010); the other core uses d009 for both.
    if (isOrbCore())
        return {QString::fromLatin1(EXT_JOB_ORB), QString::fromLatin1(EXT_JOB_ORB2)};
    return {QString::fromLatin1(EXT_JOB_CPSI)};
}

QString ArchiveLiteral::getBackupJobFileTypeDescription()
{
    return LiteralLocalizer::getString(isOrbCore() ? QStringLiteral("d010")
                                                   : QStringLiteral("d009"));
}

QString ArchiveLiteral::getRestoreJobFileTypeDescription()
{
    return LiteralLocalizer::getString(isOrbCore() ? QStringLiteral("d011")
                                                   : QStringLiteral("d009"));
}

} // namespace kelp::foundation
