/*
 * Collects the folders and the locale for a run from the application object, the environment and
 * Qt's standard paths. The application object must exist before fromSystem() is called, as the
 * executable's folder comes from it.
 */
#include "updater/UpdatePlaces.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QStandardPaths>

namespace kelp::updater {

namespace {

QString shellFolder(const char *variable, const QString &fallback)
{
    // A variable that is set but empty counts as unset.
    const QString configured = qEnvironmentVariable(variable);
    if (!configured.isEmpty())
        return configured;
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
           + QStringLiteral("/Kelp/") + fallback;
}

} // namespace

UpdatePlaces UpdatePlaces::fromSystem()
{
    UpdatePlaces places;
    places.sExeFolder = QCoreApplication::applicationDirPath();
    places.sProgramsFolder = shellFolder("KELP_COMMON_PROGRAMS", QStringLiteral("Programs"));
    places.sDesktopFolder = shellFolder("KELP_COMMON_DESKTOP", QStringLiteral("Desktop"));
    places.oLocale = QLocale::system();
    return places;
}

} // namespace kelp::updater
