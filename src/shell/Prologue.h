// The start-up steps the main class runs in a fixed order: restore or create the environment
// document, refuse a second instance or a user without the rights, guard the profile database,
// initialise the native libraries, register the watched services, record versions and, in the
// normal start, stop the separate RIP service and prepare the engine, file sharing, firewall,
// PPD sharing and printer driver. Static; every step runs on the start-up thread (never the GUI
// thread): dialogs are shown on the GUI thread while the step waits, and lines for the start
// window's guidance pane (g) are queued to it.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>

class QObject;

namespace kelp::foundation {
class AbHotControler;
class RegistryAccess;
}

namespace kelp::shell {

class Prologue {
public:
    // The program version recorded at every start.
    static constexpr const char *APP_VERSION = "6.34";
    // The lock file that admits one running program per installation.
    static constexpr const char *INSTANCE_LOCK = "Kelp.lck";
    // In the installation folder: the paths this run marked for deletion at its end, for the
    // next start when the run dies before its end.
    static constexpr const char *DELETE_ON_EXIT_FILE = "DeleteOnExit.json";
    // The processes counted by the duplicate check.
    static constexpr const char *PROCESS_RIP = "Rip.exe";
    static constexpr const char *PROCESS_KELP = "Kelp.exe";
    // The profile database's lock and its pending update, in the profile folder.
    static constexpr const char *PROFILE_DB_LOCK = "Profile.ldb";
    static constexpr const char *PROFILE_DB_UPDATE = "Profile_new.mdb";
    // The registry value removed at start, under the local machine.
    static constexpr const char *INSTALLER_POLICY_KEY = "Software\\Policies\\Microsoft\\Windows\\Installer";
    static constexpr const char *INSTALLER_POLICY_ENTRY = "Logging";
    // The win.ini entry that tells the engine where the Bin folder is.
    static constexpr const char *ORB_SECTION = "orbrip";
    static constexpr const char *ORB_LOCATION = "Location";

    // Loads "Env/AppEnv.xml" (restoring it from its backup copy), else the copy the last
    // orderly exit left in "Backup", else saves a new default document; then makes the log and
    // temporary folders. false when nothing could be loaded or saved. A missing "InstallDir"
    // raises the abnormal return that ends the start.
    static bool envInit();
    static void cleanupTmp();
    static void localizerInit();
    // One running program per installation: an exclusive lock file in the installation, held
    // until the process ends, and no second "Rip.exe" or "Kelp.exe" process. Race-free: of two
    // programs started at once exactly one passes.
    static bool checkDuplication();
    static bool checkPrivilege();
    static bool checkProfileDbAccessibility();
    static bool checkProfileDbUpdate();
    static void dllInit();
    static void cleanupReg();
    static void serviceInit(QObject *startupWindow);
    // true when the program version differs from the one recorded at the last start.
    static bool getVersions(QObject *startupWindow);
    static void checkJobFolderSelection(QObject *startupWindow);
    static bool stopSirocco(QObject *startupWindow);
    static void initOrb(QObject *startupWindow);
    static void preparePcMaclan(QObject *startupWindow);
    static void checkFirewallSetting(QObject *startupWindow);
    static void preparePpdSharing(QObject *startupWindow);
    static bool checkDriverVersion(QObject *startupWindow);

    // The installation folder from the registry; a fresh installation started from its own
    // "Bin" folder records itself. Raises the abnormal return when there is none.
    static QString _getInstallDir(foundation::RegistryAccess &registry);

    // The engine core's hot-folder controller; nullptr, without a report, in a build that has
    // none, whose start then has no hot folders to set up or watch.
    static foundation::AbHotControler *queryHotControler();

    // The profile manager tool: program and arguments (no shell), and its exit value (-1 when
    // it could not be started or did not end normally). Tests install their own runner.
    using ToolRunner = std::function<int(const QString &program, const QStringList &arguments)>;
    static void setToolRunner(ToolRunner runner);
    static QString queryProfileManagerPath();
    static QStringList queryProfileManagerArguments();

    // How many processes run under each of the names, from one look at the machine's
    // processes. Tests install their own counter: the machine's count also sees every other
    // test's programs.
    using ProcessCounter = std::function<QList<int>(const QStringList &executables)>;
    static void setProcessCounter(ProcessCounter counter);

    // Releases the instance lock and forgets the environment document and the installed
    // runner and counter (tests).
    static void resetForTest();

private:
    Prologue() = delete;
};

} // namespace kelp::shell
