/*
 * Decides whether a path or a name stands for one folder directly below the hot root, first by its
 * text and, when the folder exists, by its canonical path, and builds such a path from a name.
 * Without an environment checkedHotDir gives none and isDirectHotDir false.
 */
#include "jobstore/HotFolderPath.h"

#include "settings/XmlEnv.h"

#include "foundation/lang/NameCheck.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

namespace kelp::jobstore {

bool HotFolderPath::isFolderName(const QString &name)
{
    return foundation::NameCheck::isSingleComponent(name);
}

std::optional<QString> HotFolderPath::checkedHotDir(const QString &hotDir)
{
    const settings::XmlEnv *env = settings::XmlEnv::getInstance();
    if (!env || hotDir.isEmpty())
        return std::nullopt;
    const QString root = QFileInfo(env->queryHotRootDir()).canonicalFilePath();
    const QFileInfo info(hotDir);
    const QString folder = info.canonicalFilePath();
    if (root.isEmpty() || folder.isEmpty() || !info.isDir())
        return std::nullopt;
    // One level only: a hot folder is renamed, shared and re-made as a child of the root.
    if (QFileInfo(folder).path() != root)
        return std::nullopt;
    return folder;
}

bool HotFolderPath::isDirectHotDir(const QString &hotDir)
{
    if (hotDir.isEmpty())
        return false;
    const QString clean = QDir::cleanPath(hotDir);
    const QString name = clean.mid(clean.lastIndexOf(QLatin1Char('/')) + 1);
    // With the root "/hot/", "/hot/a/" cleans to "/hot/a" and matches; "/hot/a/b" gives the name
    // "b", whose path "/hot/b" differs, so it fails.
    if (!isFolderName(name) || QDir::cleanPath(hotDirOf(name)) != clean)
        return false;
    return !QFileInfo::exists(clean) || checkedHotDir(clean).has_value();
}

QString HotFolderPath::hotDirOf(const QString &name)
{
    const settings::XmlEnv *env = settings::XmlEnv::getInstance();
    return env ? env->queryHotRootDir_() + name : QString();
}

} // namespace kelp::jobstore
