// Helpers the stand-in libraries share: where the installation and job folders are on this
// platform, and the small persisted tables (a JSON object in one file) that record what the
// system asked of services and shares. Header-only, because each library is built on its own.
#pragma once

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QSaveFile>
#include <QtCore/QStandardPaths>
#include <QtCore/QString>

#include <cerrno>

namespace kelp::vex {

// The folder of the running executable (read from /proc, so no application object is needed).
inline QString vexExecutableDir()
{
    return QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget()).absolutePath();
}

// The installation folder: KELP_INSTALL_DIR, else the folder of the running executable.
inline QString vexInstallDir()
{
    const QString dir = qEnvironmentVariable("KELP_INSTALL_DIR");
    return dir.isEmpty() ? vexExecutableDir() : QDir::cleanPath(dir);
}

// The installation folder as the installed layout places the program: KELP_INSTALL_DIR, else
// the folder above the program's "Bin" folder, else the program's own folder.
inline QString vexInstallationDir()
{
    if (!qEnvironmentVariableIsEmpty("KELP_INSTALL_DIR"))
        return vexInstallDir();
    const QDir exe(vexExecutableDir());
    if (exe.dirName() == QLatin1String("Bin"))
        return QDir::cleanPath(exe.absoluteFilePath(QStringLiteral("..")));
    return exe.absolutePath();
}

// The job folder: KELP_JOB_DIR, else the folder of the running executable.
inline QString vexJobDir()
{
    const QString dir = qEnvironmentVariable("KELP_JOB_DIR");
    return dir.isEmpty() ? vexExecutableDir() : QDir::cleanPath(dir);
}

// The table file named by the environment variable, else fileName in the user's configuration
// folder.
inline QString vexTablePath(const char *envName, const QString &fileName)
{
    const QString path = qEnvironmentVariable(envName);
    if (!path.isEmpty())
        return path;
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + QLatin1Char('/')
        + fileName;
}

// Reads a table. A missing file is an empty table; 0 on success, else an errno value.
inline int vexLoadTable(const QString &path, QJsonObject &table)
{
    table = QJsonObject();
    QFile file(path);
    if (!file.exists())
        return 0;
    if (!file.open(QIODevice::ReadOnly))
        return EACCES;
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isObject())
        return EBADMSG;
    table = document.object();
    return 0;
}

// Writes a table whole (never half-written), creating its folder. 0 on success, else an errno.
inline int vexSaveTable(const QString &path, const QJsonObject &table)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return EACCES;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return EACCES;
    file.write(QJsonDocument(table).toJson(QJsonDocument::Indented));
    return file.commit() ? 0 : EIO;
}

} // namespace kelp::vex
