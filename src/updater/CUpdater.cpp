#include "updater/CUpdater.h"

#include "updater/CModuleDirList.h"
#include "updater/CModuleList.h"
#include "updater/CRegistryValue.h"
#include "updater/CShortcutList.h"
#include "updater/ModuleFileCopy.h"
#include "updater/ShellLinkFile.h"
#include "updater/UpdatePath.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

namespace kelp::updater {

namespace {

// Byte limits of the registry reads: the installation folder and the installed version.
constexpr int UPD_INSTALL_DIR_BYTES = 256;
constexpr int UPD_VERSION_BYTES = 50;
constexpr int UPD_PACKAGE_BYTES = 256;
constexpr int UPD_FILE_PAUSE_MS = 100;

const QString c_sMigrateVersion = QStringLiteral("3.20.0000");
const QString c_sNewPackage = QStringLiteral("LMSTLv200.msi");

QString updJoin(const QString &folder, const QString &name)
{
    return folder + QLatin1Char('/') + name;
}

// Keeps the wait cursor up for the run and puts the normal one back at every end.
class UpdWaitCursor {
public:
    explicit UpdWaitCursor(IfUpdaterHost &host) : i_oHost(host) { i_oHost.setWaitCursor(true); }
    ~UpdWaitCursor() { i_oHost.setWaitCursor(false); }
    UpdWaitCursor(const UpdWaitCursor &) = delete;
    UpdWaitCursor &operator=(const UpdWaitCursor &) = delete;

private:
    IfUpdaterHost &i_oHost;
};

} // namespace

const QString CUpdater::c_sProductKey = QStringLiteral("SOFTWARE\\Talvor\\Freestand\\");
// The packed product code of the installed product is ours to choose.
const QString CUpdater::c_sInstallerKey = QStringLiteral(
    "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Installer\\UserData\\S-1-5-18\\Products\\"
    "8F3B1C2D4E5A69708192A3B4C5D6E7F8\\InstallProperties\\");

CUpdater::CUpdater(IfUpdaterHost &host, const UpdatePlaces &places)
    : i_oHost(host), i_oPlaces(places)
{
}

QString CUpdater::detectLanguage(const QLocale &locale)
{
    // The language identifiers the updater knows, each with its own country only.
    struct Known {
        QLocale::Language eLanguage;
        QLocale::Territory eTerritory;
        const char *sCode;
    };
    static constexpr Known known[] = {
        {QLocale::Japanese, QLocale::Japan, "JP"},    {QLocale::German, QLocale::Germany, "DE"},
        {QLocale::French, QLocale::France, "FR"},     {QLocale::Italian, QLocale::Italy, "IT"},
        {QLocale::Korean, QLocale::SouthKorea, "KO"}, {QLocale::Spanish, QLocale::Spain, "ES"},
    };
    for (const Known &entry : known) {
        if (locale.language() == entry.eLanguage && locale.territory() == entry.eTerritory)
            return QString::fromLatin1(entry.sCode);
    }
    return QStringLiteral("EN");
}

bool CUpdater::runUpdate()
{
    const CModuleList list(i_oPlaces.sExeFolder);
    const std::unique_ptr<IfUpdaterHost::Progress> progress =
        i_oHost.createProgress(i_oPlaces.sExeFolder);
    const UpdWaitCursor waitCursor(i_oHost);
    i_sLanguage = detectLanguage(i_oPlaces.oLocale);
    // A broken update package is named before anything is asked of the installation.
    if (!checkModuleList(list) || !readInstallDir() || !checkInstalledVersion(list))
        return false;
    int count = 0;
    list.readCount(count);
    for (int step = 0; step < count; ++step) {
        QString param;
        list.readExeParam(step, param);
        if (param == QLatin1String("cp")) {
            if (!copyModuleDirs(list.getExeFolder(), step, *progress))
                return false;
        } else if (param == QLatin1String("sk")) {
            // Shortcuts are a convenience: one that cannot be rewritten or renamed keeps the
            // update going.
            createShortcuts(step);
        } else {
            return false;
        }
    }
    return writeVersion(list);
}

bool CUpdater::checkModuleList(const CModuleList &list)
{
    const QString file = CModuleList::queryListPath(list.getExeFolder());
    QString reason;
    QString min;
    QString max;
    if (!QFileInfo::exists(file))
        reason = QStringLiteral("is not found");
    else if (!list.isReadable())
        reason = QStringLiteral("cannot be read");
    else if (!list.readOldVersionRange(min, max))
        reason = QStringLiteral("names no installed versions to update "
                                "(OldVersion.min, OldVersion.max)");
    else
        return true;
    const QString shown = QDir::toNativeSeparators(file);
    i_oHost.log(QStringLiteral("Update list %1: %2").arg(reason, shown));
    i_oHost.showError(QStringLiteral("ERROR : The update list %1.\n File : %2").arg(reason, shown));
    return false;
}

bool CUpdater::readInstallDir()
{
    if (CRegistryValue::readString(c_sProductKey, QStringLiteral("InstallDir"), i_sInstallDir,
                                   UPD_INSTALL_DIR_BYTES))
        return true;
    i_oHost.showError(QStringLiteral("Lumora Stellar is not installed."));
    return false;
}

bool CUpdater::checkInstalledVersion(const CModuleList &list)
{
    QString installed;
    if (!CRegistryValue::readString(c_sProductKey, QStringLiteral("Version"), installed,
                                    UPD_VERSION_BYTES)) {
        i_oHost.showError(QStringLiteral("Couldn't be updated from the installed product."));
        return false;
    }
    QString min;
    QString max;
    if (!list.readOldVersionRange(min, max))
        return false;
    // Texts compared code unit by code unit, not as numbers: "3.3" lies above "3.20.0000".
    if (installed < min || installed > max) {
        i_oHost.showError(QStringLiteral(
            "Couldn't be updated from the installed version.\nConfirm the installed version."));
        return false;
    }
    // A failed migration has been reported and does not hold the update back: the same
    // failure would meet every later run too.
    if (installed == c_sMigrateVersion && i_sLanguage != QLatin1String("JP"))
        migrateFrom320(list);
    return true;
}

bool CUpdater::copyModuleDirs(const QString &updaterFolder, int step,
                              IfUpdaterHost::Progress &progress)
{
    const CModuleDirList dirs(updaterFolder);
    int dirCount = 0;
    dirs.readDirCount(step, dirCount);
    if (dirCount == 0)
        return true;
    if (!QFileInfo::exists(i_sInstallDir)) {
        i_oHost.showError(QStringLiteral("The installed folder is not found."));
        return false;
    }
    const QString moduleRoot = updJoin(updaterFolder, QStringLiteral("Module"));
    int errors = 0;
    int position = 0;
    for (int folder = 0; folder < dirCount; ++folder) {
        QString lang;
        if (dirs.readLang(folder, lang) && lang != i_sLanguage)
            continue;
        QString dirName;
        if (!dirs.readDirName(folder, dirName))
            continue;
        QString relative;
        if (!dirs.readInstName(folder, relative))
            relative = dirName;
        const std::optional<QString> source = UpdatePath::join(moduleRoot, dirName);
        const std::optional<QString> target = UpdatePath::join(i_sInstallDir, relative);
        // A folder named outside the update package or the installation is never touched.
        if (!source || !target) {
            ++errors;
            continue;
        }
        if (!createFolders(i_sInstallDir, relative))
            return false;
        QString compress;
        dirs.readMCompress(folder, compress);
        int fileCount = 0;
        dirs.readMCount(folder, fileCount);
        if (fileCount == 0)
            return true;
        const bool expand = compress.startsWith(QLatin1Char('y'));
        for (int file = 0; file < fileCount; ++file) {
            QString name;
            if (!dirs.readModule(folder, file, name)) {
                ++errors;
                continue;
            }
            const bool done = expand ? expandModuleFile(*target, *source, name)
                                     : copyModuleFile(*target, *source, name);
            if (!done)
                ++errors;
            progress.setPos(position++);
            progress.repaintNow();
            i_oHost.pause(UPD_FILE_PAUSE_MS);
        }
    }
    if (errors > 0) {
        i_oHost.showError(QStringLiteral("ERROR : Failed to copy some files.\n Error counts = %1")
                              .arg(errors));
        return false;
    }
    return true;
}

bool CUpdater::createFolders(const QString &installFolder, const QString &relative)
{
    const std::optional<QStringList> levels = UpdatePath::levels(relative);
    if (!levels)
        return false;
    QString folder = installFolder;
    for (const QString &level : *levels) {
        folder = updJoin(folder, level);
        if (!QFileInfo::exists(folder) && !QDir().mkdir(folder))
            return false;
    }
    return true;
}

bool CUpdater::copyModuleFile(const QString &targetFolder, const QString &sourceFolder,
                              const QString &fileName)
{
    return _putModuleFile(targetFolder, sourceFolder, fileName, false);
}

bool CUpdater::expandModuleFile(const QString &targetFolder, const QString &sourceFolder,
                                const QString &fileName)
{
    return _putModuleFile(targetFolder, sourceFolder, fileName, true);
}

bool CUpdater::_putModuleFile(const QString &targetFolder, const QString &sourceFolder,
                              const QString &fileName, bool expand)
{
    // A file name that leaves its folder counts as a failed file, without touching anything.
    const std::optional<QString> source = UpdatePath::join(sourceFolder, fileName);
    const std::optional<QString> target = UpdatePath::join(targetFolder, fileName);
    if (!source || !target)
        return false;
    const ModuleFileCopy::Result result =
        expand ? ModuleFileCopy::expand(*source, *target) : ModuleFileCopy::copy(*source, *target);
    switch (result) {
    case ModuleFileCopy::Result::Done:
        return true;
    case ModuleFileCopy::Result::SourceMissing:
        i_oHost.showError(QStringLiteral("ERROR : The file does not exist in Update.exe\n Path:")
                          + *source);
        return false;
    case ModuleFileCopy::Result::Failed:
        break;
    }
    i_oHost.showError((expand ? QStringLiteral("ERROR : Can not copy the file.\n File : ")
                              : QStringLiteral("ERROR : Failed to copy this file.\n File : "))
                      + *source);
    return false;
}

bool CUpdater::createShortcuts(int step)
{
    const QString programs = i_oPlaces.sProgramsFolder;
    const CShortcutList shortcuts(i_oPlaces.sExeFolder);
    int count = 0;
    if (!shortcuts.readSKCount(step, count))
        return true;
    const bool japanese = i_sLanguage == QLatin1String("JP");
    const QString groupFolder =
        updJoin(programs, japanese ? QStringLiteral("Talvor Lumora Stellar")
                                   : QStringLiteral("Lumora Stellar"));
    for (int index = 0; index < count; ++index) {
        QString kind;
        if (!shortcuts.readSKName(index, kind))
            continue;
        QString file;
        QString renameFolder = groupFolder;
        if (kind == QLatin1String("Printer")) {
            file = updJoin(groupFolder, japanese ? QStringLiteral("プリンタ管理.lnk")
                                                 : QStringLiteral("Printer Management..lnk"));
        } else if (kind == QLatin1String("LMSTL_Pro")) {
            file = updJoin(groupFolder, QStringLiteral("Lumora Stellar.lnk"));
        } else if (kind == QLatin1String("LMSTL_Dsk")) {
            renameFolder = i_oPlaces.sDesktopFolder;
            file = updJoin(renameFolder, QStringLiteral("Lumora Stellar.lnk"));
        } else if (kind == QLatin1String("Work")) {
            file = updJoin(groupFolder, japanese ? QStringLiteral("作業フォルダの変更.lnk")
                                                 : QStringLiteral("Change work folder..lnk"));
        } else if (kind == QLatin1String("Profile")) {
            file = updJoin(groupFolder, QStringLiteral("ProfileManager.lnk"));
        } else {
            return true;
        }
        _rewriteShortcut(shortcuts.readSKParams(index, i_sInstallDir), file, renameFolder);
    }
    return true;
}

void CUpdater::_rewriteShortcut(const CShortcutList::Params &params, const QString &file,
                                const QString &renameFolder)
{
    // A target, working folder or new name outside the installation leaves the shortcut alone.
    if (params.bRefused)
        return;
    ShellLinkFile link;
    // Only a shortcut that exists is rewritten; a missing one is not created.
    if (link.load(file)) {
        if (params.oPath)
            link.setPath(*params.oPath);
        if (params.oArguments)
            link.setArguments(*params.oArguments);
        if (params.oWorkingDir)
            link.setWorkingDirectory(*params.oWorkingDir);
        if (params.oDescription)
            link.setDescription(*params.oDescription);
        if (!link.save())
            i_oHost.log(QStringLiteral("Shortcut not rewritten: ") + file);
    }
    if (!params.oNewName || !QFileInfo::exists(file))
        return;
    // A shortcut that already has its new name has nothing to do; one whose new name is taken
    // keeps its old name.
    const QString renamed = updJoin(renameFolder, *params.oNewName);
    if (QFileInfo(renamed).absoluteFilePath() == QFileInfo(file).absoluteFilePath())
        return;
    if (!QFile::rename(file, renamed))
        i_oHost.log(QStringLiteral("Shortcut not renamed: ") + file + QStringLiteral(" to ") +
                    renamed);
}

bool CUpdater::migrateFrom320(const CModuleList &list)
{
    const QString group = updJoin(i_oPlaces.sProgramsFolder, QStringLiteral("Lumora Stellar"));
    // An installation without the old shortcut, or with the new one already, has nothing to
    // rename; a rename that fails otherwise is logged and the migration goes on.
    const QString oldLink = updJoin(group, QStringLiteral("Printer Control..lnk"));
    const QString newLink = updJoin(group, QStringLiteral("Printer Management..lnk"));
    if (QFileInfo::exists(oldLink) && !QFileInfo::exists(newLink) &&
        !QFile::rename(oldLink, newLink))
        i_oHost.log(QStringLiteral("Shortcut not renamed: ") + oldLink + QStringLiteral(" to ") +
                    newLink);

    QString package;
    if (!CRegistryValue::readString(c_sInstallerKey, QStringLiteral("LocalPackage"), package,
                                    UPD_PACKAGE_BYTES)) {
        i_oHost.showError(QStringLiteral("Error : Get LocalPackage."));
        return false;
    }
    const QString cacheFolder = QFileInfo(package).absolutePath();
    if (!copyModuleFile(cacheFolder, updJoin(list.getExeFolder(), QStringLiteral("Module")),
                        c_sNewPackage))
        return false;
    const QString newPackage = updJoin(cacheFolder, c_sNewPackage);
    if (QFileInfo(newPackage).absoluteFilePath() == QFileInfo(package).absoluteFilePath())
        return true;
    // The old package is moved aside first and removed only once the new one has its name, so
    // a failed move never leaves the installation without a package. Every failure below is
    // shown and ends the migration; the run goes on.
    const QString aside = package + QStringLiteral(".old");
    if ((QFileInfo::exists(aside) && !QFile::remove(aside)) || !QFile::rename(package, aside)) {
        i_oHost.showError(QStringLiteral("ERROR : Remove Install Package."));
        return false;
    }
    if (!QFile::rename(newPackage, package)) {
        // The old package goes back under its name; if even that fails it is still aside.
        if (!QFile::rename(aside, package))
            i_oHost.showError(QStringLiteral("ERROR : Remove Install Package."));
        i_oHost.showError(QStringLiteral("ERROR : Rename Install New Package."));
        return false;
    }
    if (!QFile::remove(aside)) {
        i_oHost.showError(QStringLiteral("ERROR : Remove Install Package."));
        return false;
    }
    return true;
}

bool CUpdater::writeVersion(const CModuleList &list)
{
    QString version;
    // An unreadable version is not recorded as an empty one.
    if (!list.readVersion(version))
        return false;
    return CRegistryValue::writeString(CRegistryValue::HKEY_LOCAL_MACHINE, c_sProductKey,
                                       QStringLiteral("Version"), version);
}

} // namespace kelp::updater
