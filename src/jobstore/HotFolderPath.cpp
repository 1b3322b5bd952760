#include "jobstore/HotFolderPath.h"

#include "settings/XmlEnv.h"

#include "foundation/NameCheck.h"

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
    if (!folder.startsWith(root + QLatin1Char('/')))
        return std::nullopt;
    return folder;
}

QString HotFolderPath::hotDirOf(const QString &name)
{
    const settings::XmlEnv *env = settings::XmlEnv::getInstance();
    return env ? env->queryHotRootDir_() + name : QString();
}

} // namespace kelp::jobstore
