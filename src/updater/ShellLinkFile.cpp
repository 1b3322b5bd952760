/*
 * Keeps a link as one JSON object in memory: load() fills it, the setters and getters work on it,
 * and save() writes it back whole. The setters leave the disk alone, so a change lasts only once
 * save() has succeeded. The stored path doubles as the loaded flag and is set only after the text
 * has parsed. create() bypasses this state and shares only the member names and the writing step.
 */
#include "updater/ShellLinkFile.h"

#include <QtCore/QFile>
#include <QtCore/QJsonDocument>
#include <QtCore/QSaveFile>

namespace kelp::updater {

namespace {

const QString c_sLinkPath = QStringLiteral("Path");
const QString c_sLinkArguments = QStringLiteral("Arguments");
const QString c_sLinkWorkingDir = QStringLiteral("WorkingDirectory");
const QString c_sLinkDescription = QStringLiteral("Description");

bool linkWrite(const QString &path, const QJsonObject &link)
{
    // The chain stops at the first failure; without a commit QSaveFile discards its temporary file
    // and the existing link stays as it was.
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly)
           && file.write(QJsonDocument(link).toJson(QJsonDocument::Indented)) >= 0
           && file.commit();
}

} // namespace

bool ShellLinkFile::load(const QString &path)
{
    // Cleared before anything can fail, so a failed load does not leave the previous link ready to
    // be saved.
    i_sPath.clear();
    i_oLink = QJsonObject();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return false;
    i_sPath = path;
    i_oLink = document.object();
    return true;
}

bool ShellLinkFile::save() const
{
    return isLoaded() && linkWrite(i_sPath, i_oLink);
}

void ShellLinkFile::setPath(const QString &target)
{
    i_oLink.insert(c_sLinkPath, target);
}

void ShellLinkFile::setArguments(const QString &arguments)
{
    i_oLink.insert(c_sLinkArguments, arguments);
}

void ShellLinkFile::setWorkingDirectory(const QString &folder)
{
    i_oLink.insert(c_sLinkWorkingDir, folder);
}

void ShellLinkFile::setDescription(const QString &text)
{
    i_oLink.insert(c_sLinkDescription, text);
}

QString ShellLinkFile::getPath() const
{
    // A member that is missing or not a string reads as an empty text, here and in the other
    // getters.
    return i_oLink.value(c_sLinkPath).toString();
}

QString ShellLinkFile::getArguments() const
{
    return i_oLink.value(c_sLinkArguments).toString();
}

QString ShellLinkFile::getWorkingDirectory() const
{
    return i_oLink.value(c_sLinkWorkingDir).toString();
}

QString ShellLinkFile::getDescription() const
{
    return i_oLink.value(c_sLinkDescription).toString();
}

bool ShellLinkFile::create(const QString &path, const QString &target, const QString &arguments,
                           const QString &workingDir, const QString &description)
{
    QJsonObject link;
    link.insert(c_sLinkPath, target);
    link.insert(c_sLinkArguments, arguments);
    link.insert(c_sLinkWorkingDir, workingDir);
    link.insert(c_sLinkDescription, description);
    return linkWrite(path, link);
}

} // namespace kelp::updater
