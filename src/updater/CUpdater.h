// One update run: checks that the product is installed in a version the module list accepts,
// runs the list's copy ("cp") and shortcut ("sk") steps in order, migrates an installation of
// version "3.20.0000", and records the new version. Every operation returns false on failure,
// after showing its message itself; the run stops at the first failed copy step and keeps what
// was already copied. Shortcut steps never stop it. Made by the main dialog for one run. GUI
// thread.
#pragma once

#include "updater/CShortcutList.h"
#include "updater/IfUpdaterHost.h"
#include "updater/UpdatePlaces.h"

#include <QtCore/QString>

namespace kelp::updater {

class CModuleList;

class CUpdater {
public:
    // The product's registry key (under the local machine), shared with the main program.
    static const QString c_sProductKey;
    // The installed product's Windows Installer record, which names its cached package.
    static const QString c_sInstallerKey;

    CUpdater(IfUpdaterHost &host, const UpdatePlaces &places);

    [[nodiscard]] bool runUpdate();

    // "JP", "DE", "FR", "IT", "KO", "ES" for those system languages, else "EN".
    static QString detectLanguage(const QLocale &locale);

    // The module list must be there, readable and name the installed versions it updates;
    // otherwise a message names the file and what is wrong with it, and the log keeps it.
    [[nodiscard]] bool checkModuleList(const CModuleList &list);
    [[nodiscard]] bool readInstallDir();
    [[nodiscard]] bool checkInstalledVersion(const CModuleList &list);
    [[nodiscard]] bool copyModuleDirs(const QString &updaterFolder, int step,
                                      IfUpdaterHost::Progress &progress);
    [[nodiscard]] bool createFolders(const QString &installFolder, const QString &relative);
    [[nodiscard]] bool copyModuleFile(const QString &targetFolder, const QString &sourceFolder,
                                      const QString &fileName);
    [[nodiscard]] bool expandModuleFile(const QString &targetFolder, const QString &sourceFolder,
                                        const QString &fileName);
    // true: the shortcuts of a step never stop the run; what failed is logged.
    bool createShortcuts(int step);
    // false after its message when the cached installer package could not be replaced; the
    // run goes on either way.
    bool migrateFrom320(const CModuleList &list);
    [[nodiscard]] bool writeVersion(const CModuleList &list);

    const QString &getLanguage() const { return i_sLanguage; }
    const QString &getInstallDir() const { return i_sInstallDir; }
    void setLanguage(const QString &code) { i_sLanguage = code; }

private:
    [[nodiscard]] bool _putModuleFile(const QString &targetFolder, const QString &sourceFolder,
                                      const QString &fileName, bool expand);
    // A link that cannot be saved or renamed is logged and left as it is.
    void _rewriteShortcut(const CShortcutList::Params &params, const QString &file,
                                        const QString &renameFolder);

    IfUpdaterHost &i_oHost;
    UpdatePlaces i_oPlaces;
    QString i_sLanguage;
    QString i_sInstallDir;
};

} // namespace kelp::updater
