#include "shell/Prologue.h"

#include "shell/IfJobFolderSelector.h"
#include "shell/ServiceControler.h"

#include "jobstore/JobInput.h"

#include "foundation/AbHotControler.h"
#include "foundation/logging/AppLogger.h"
#include "foundation/logging/AppStat.h"
#include "foundation/values/BOOLEAN.h"
#include "foundation/lang/ClassRegistry.h"
#include "foundation/ClassUtil.h"
#include "foundation/files/DeleteOnExitHook.h"
#include "foundation/lang/ExceptionUtil.h"
#include "foundation/files/FileOperation.h"
#include "foundation/IcsControler.h"
#include "foundation/logging/IfProductInfo.h"
#include "foundation/native/IniAccess.h"
#include "foundation/logging/LiteralLocalizer.h"
#include "foundation/logging/LogLevel.h"
#include "foundation/logging/Logger.h"
#include "foundation/logging/MsgIssue.h"
#include "foundation/logging/MsgLocalizer.h"
#include "foundation/native/NativeLibraryOrder.h"
#include "foundation/native/NativeProcess.h"
#include "foundation/PcMaclanControler.h"
#include "foundation/native/PrnCmdIo.h"
#include "foundation/native/PrnStatIo.h"
#include "foundation/logging/ProfileLiteral.h"
#include "foundation/native/RegistryAccess.h"
#include "foundation/native/RegistryLiteral.h"
#include "foundation/native/SecurityControl.h"
#include "foundation/logging/SimpleExceptionHandler.h"
#include "foundation/logging/StderrExceptionHandler.h"
#include "foundation/logging/ToolTipLocalizer.h"
#include "settings/AbXmlProperty.h"
#include "settings/AccessXml.h"
#include "settings/PropSvcAtServer.h"
#include "settings/PropSvcAtSpool.h"
#include "settings/PropSvcICS.h"
#include "settings/PropSvcPrintSpooler.h"
#include "settings/PropSvcSiroccoRip.h"
#include "settings/PropVersion.h"
#include "settings/XmlEnv.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QSysInfo>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <mutex>

namespace kelp::shell {

namespace {

using foundation::MsgIssue;
using foundation::MsgLocalizer;

// The installation's one-program lock: the kernel's exclusive lock of the open "Kelp.lck", so a
// program that ended, however it ended, leaves no lock behind and no process id is ever taken
// for a live holder. The holder is written in the file as Qt's lock files write theirs (process
// id, program name, host, machine and boot), so a program that locks the file that way finds it
// taken. The kernel's lock guards, not the file's content, so nothing is synced to disk.
// Released with the file removed.
class InstanceLock {
public:
    static std::unique_ptr<InstanceLock> take(const QString &path)
    {
        const QByteArray name = QFile::encodeName(path);
        for (int look = 0; look < 3; ++look) {
            const int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
            if (fd < 0)
                return nullptr;
            if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
                ::close(fd);
                return nullptr;
            }
            // A holder releasing meanwhile removes the file this one opened: the lock then
            // guards a file no other program finds, so open the one now there.
            struct stat opened {};
            struct stat named {};
            if (::fstat(fd, &opened) != 0 || ::stat(name.constData(), &named) != 0 ||
                opened.st_dev != named.st_dev || opened.st_ino != named.st_ino) {
                ::close(fd);
                continue;
            }
            const QByteArray holder =
                QByteArray::number(QCoreApplication::applicationPid()) + '\n' +
                QFileInfo(QCoreApplication::applicationFilePath()).fileName().toUtf8() + '\n' +
                QSysInfo::machineHostName().toUtf8() + '\n' + QSysInfo::machineUniqueId() +
                '\n' + QSysInfo::bootUniqueId() + '\n';
            // What the file says is for programs that read it; the lock holds either way.
            if (::ftruncate(fd, 0) == 0) {
                for (qsizetype done = 0; done < holder.size();) {
                    const ssize_t wrote = ::write(fd, holder.constData() + done,
                                                  size_t(holder.size() - done));
                    if (wrote < 0 && errno == EINTR)
                        continue;
                    if (wrote <= 0)
                        break;
                    done += wrote;
                }
            }
            return std::unique_ptr<InstanceLock>(new InstanceLock(fd, name));
        }
        return nullptr;
    }

    ~InstanceLock()
    {
        ::unlink(i_sPath.constData());
        ::close(i_iFd);
    }

    InstanceLock(const InstanceLock &) = delete;
    InstanceLock &operator=(const InstanceLock &) = delete;

private:
    InstanceLock(int fd, QByteArray path) : i_iFd(fd), i_sPath(std::move(path)) {}

    const int i_iFd;
    const QByteArray i_sPath;
};

struct PrologueState {
    std::mutex oLock;
    // The environment document loaded at start stays the process-wide one while it lives.
    std::unique_ptr<settings::AbXmlProperty> oEnvironment;
    std::unique_ptr<InstanceLock> oInstanceLock;
    // The process-wide registry access: the first one made is the one getInstance answers.
    std::unique_ptr<foundation::RegistryAccess> oRegistry;
    Prologue::ToolRunner fnToolRunner;
    Prologue::ProcessCounter fnProcessCounter;
};

PrologueState &prologueState()
{
    static PrologueState c_oState;
    return c_oState;
}

QString prologueProduct()
{
    return foundation::IfProductInfo::getInstance().getProductName();
}

QString prologueText(const char *key)
{
    return MsgLocalizer::getString(QString::fromLatin1(key));
}

QString prologueProductText(const char *key)
{
    return MsgLocalizer::getFormatString(QString::fromLatin1(key), {prologueProduct()});
}

bool prologueExists(const QString &path)
{
    foundation::BOOLEAN exists(false);
    return foundation::FileOperation::isExist(path, exists,
                                              foundation::StderrExceptionHandler::getInstance())
        && exists.booleanValue();
}

// The profile manager runs with its arguments as a list, never through a shell, and the start
// waits for it.
int prologueRunTool(const QString &program, const QStringList &arguments)
{
    QProcess tool;
    tool.setProgram(program);
    tool.setArguments(arguments);
    tool.setProcessChannelMode(QProcess::ForwardedChannels);
    tool.start();
    if (!tool.waitForStarted(-1) || !tool.waitForFinished(-1))
        return -1;
    return tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1;
}

settings::XmlEnv &prologueEnv()
{
    settings::XmlEnv *env = settings::XmlEnv::getInstance();
    if (!env)
        foundation::ExceptionUtil::abnormalReturn(QStringLiteral("no environment document"));
    return *env;
}

// Whether folder is a real folder of root's own (or not there yet); a link in its place is
// refused with a message and left as it is.
bool prologueOwnFolder(const QString &folder, const QString &root)
{
    if (foundation::FileOperation::isOwnFolderInside(folder, root))
        return true;
    const QString text = MsgLocalizer::getFormatString(QStringLiteral("EJ1_DIR002_LINKED"),
                                                       {QDir::toNativeSeparators(folder)});
    foundation::AppLogger::getLogger()->log(foundation::LogLevel::WARNING, text);
    MsgIssue::warning(text);
    return false;
}

// The error folder holds the folders of jobs that did not complete, by method. A job folder
// whose spool failed on its file goes; a file a job took from a hot folder goes back there
// first, and where it cannot, its folder stays and the operator is told where it is: the start
// never deletes the only copy of a client's file.
void prologueEmptyErrFolder(const QString &errRoot)
{
    using jobstore::JobInput;
    foundation::AbExceptionHandler &handler = foundation::SimpleExceptionHandler::getInstance();
    const QDir::Filters all =
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
    QStringList kept;
    const auto isRealFolder = [](const QFileInfo &entry) {
        return entry.isDir() && !entry.isSymLink();
    };
    for (const QFileInfo &method : QDir(errRoot).entryInfoList(all, QDir::Name)) {
        if (!isRealFolder(method)) {
            (void)foundation::FileOperation::removePaths(method.filePath(), handler);
            continue;
        }
        for (const QFileInfo &job : QDir(method.filePath()).entryInfoList(all, QDir::Name)) {
            if (isRealFolder(job) && !JobInput::isRejected(job.filePath())) {
                QString file;
                const JobInput::Taken taken = JobInput::giveBackTaken(job.filePath(), &file);
                if (taken == JobInput::Taken::KEPT) {
                    kept.append(MsgLocalizer::getFormatString(
                        QStringLiteral("IJ2_JOB037_TAKEN_KEPT"),
                        {QFileInfo(file).fileName(), QDir::toNativeSeparators(file)}));
                    continue;
                }
                if (taken == JobInput::Taken::RETURNED)
                    foundation::AppLogger::getLogger()->log(
                        foundation::LogLevel::INFO,
                        MsgLocalizer::getFormatString(
                            QStringLiteral("IJ2_JOB036_TAKEN_BACK"),
                            {QFileInfo(file).fileName(),
                             QDir::toNativeSeparators(QFileInfo(file).path())}));
            }
            (void)foundation::FileOperation::removePaths(job.filePath(), handler);
        }
    }
    if (kept.isEmpty())
        return;
    for (const QString &line : std::as_const(kept))
        foundation::AppLogger::getLogger()->log(foundation::LogLevel::WARNING, line);
    MsgIssue::warning(kept.join(QLatin1Char('\n')));
}

} // namespace

QString Prologue::_getInstallDir(foundation::RegistryAccess &registry)
{
    using foundation::RegistryAccess;
    const QString key = foundation::RegistryLiteral::getRootKey();
    QString dir = registry.getSzEntry(RegistryAccess::HKEY_LOCAL_MACHINE, key,
                                      QStringLiteral("InstallDir"));
    if (dir.isEmpty()) {
        QDir bin(QCoreApplication::applicationDirPath());
        if (bin.dirName() == QLatin1String(settings::XmlEnv::SUB_FOLDER_BIN) && bin.cdUp()) {
            dir = bin.absolutePath();
            registry.setSzEntry(RegistryAccess::HKEY_LOCAL_MACHINE, key,
                                QStringLiteral("InstallDir"), dir);
        }
    }
    if (dir.isEmpty())
        foundation::ExceptionUtil::abnormalReturn(QStringLiteral("No registory(InstallDir)."));
    return dir;
}

bool Prologue::envInit()
{
    foundation::RegistryAccess *registry = foundation::RegistryAccess::getInstance();
    if (!registry) {
        std::scoped_lock guard(prologueState().oLock);
        prologueState().oRegistry = std::make_unique<foundation::RegistryAccess>();
        registry = prologueState().oRegistry.get();
    }
    const QString root = _getInstallDir(*registry);
    const QString env = root + QLatin1Char('/') + settings::XmlEnv::getXmlSubPath();
    std::unique_ptr<settings::AbXmlProperty> document;
    if (prologueExists(env) || prologueExists(settings::AbXmlProperty::bakPathOf(env))) {
        document = settings::AccessXml::loadProperty(env);
        const QString exitCopy = root + QLatin1Char('/') + settings::XmlEnv::queryBackupDirPrefix()
            + QLatin1Char('/') + settings::XmlEnv::getFileName();
        if (!document && prologueExists(exitCopy)
            && foundation::FileOperation::copyFile(exitCopy, env))
            document = settings::AccessXml::loadProperty(env);
    }
    if (!document) {
        document = settings::AccessXml::newProperty(QStringLiteral("XmlEnv"));
        if (!document || !document->saveProperty())
            return false;
    }
    settings::XmlEnv *xmlEnv = settings::XmlEnv::getInstance();
    if (!xmlEnv)
        return false;
    foundation::AbExceptionHandler &handler = foundation::SimpleExceptionHandler::getInstance();
    // false also when the folder was there already; a missing one fails its first use.
    (void)foundation::FileOperation::makeDirs(xmlEnv->queryAppLogDir(), handler);
    (void)foundation::FileOperation::makeDirs(xmlEnv->queryTmpDir(), handler);
    std::scoped_lock guard(prologueState().oLock);
    prologueState().oEnvironment = std::move(document);
    return true;
}

void Prologue::cleanupTmp()
{
    try {
        settings::XmlEnv &env = prologueEnv();
        foundation::AbExceptionHandler &handler = foundation::SimpleExceptionHandler::getInstance();
        // What an earlier run marked for deletion at its end and could not delete because it
        // died first goes now; this run's marks are kept beside them.
        foundation::DeleteOnExitHook::keepIn(env.getRootDirectory_()
                                             + QLatin1String(DELETE_ON_EXIT_FILE));
        // Leftovers of an earlier run; what cannot be deleted was reported and does no harm.
        // Only a real folder of the installation is emptied: a link in its place leads to
        // another folder's files.
        const QString tmp = env.queryTmpDir();
        if (prologueOwnFolder(tmp, env.getRootDirectory()))
            (void)foundation::FileOperation::removeFiles(tmp, handler);
        // The error folder lies in the job root: before one is chosen it is no folder of ours.
        const QString jobRoot = env.getJobRootDirectory();
        if (QDir::isAbsolutePath(jobRoot) && prologueOwnFolder(env.getErrRootDir(), jobRoot))
            prologueEmptyErrFolder(env.getErrRootDir());
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
    }
}

void Prologue::localizerInit()
{
    if (!foundation::AppStat::getInstance().isLocalizeSupport())
        return;
    for (const auto &table :
         {std::shared_ptr<foundation::AbStrLocalizer>(foundation::MsgLocalizer::getInstance()),
          std::shared_ptr<foundation::AbStrLocalizer>(foundation::LiteralLocalizer::getInstance()),
          std::shared_ptr<foundation::AbStrLocalizer>(
              foundation::ToolTipLocalizer::getInstance())}) {
        if (table)
            table->setShowDesc(true);
    }
}

bool Prologue::checkDuplication()
{
    bool single = false;
    ProcessCounter counter;
    {
        PrologueState &state = prologueState();
        std::scoped_lock guard(state.oLock);
        counter = state.fnProcessCounter;
        if (state.oInstanceLock) {
            single = true;
        } else {
            const QString root = prologueEnv().getRootDirectory();
            state.oInstanceLock =
                InstanceLock::take(root + QLatin1Char('/') + QLatin1String(INSTANCE_LOCK));
            single = state.oInstanceLock != nullptr;
        }
    }
    if (single) {
        // Both names from one look at every process on the machine.
        const QStringList names{QString::fromLatin1(PROCESS_RIP), QString::fromLatin1(PROCESS_KELP)};
        const QList<int> counts = counter
            ? counter(names)
            : foundation::NativeProcess::getInstance().getProcessCounts(names);
        single = counts.value(0) <= 1 && counts.value(1) <= 1;
    }
    if (!single)
        MsgIssue::warning(prologueProductText("EJ1_APP014_ALREADY_RUNNING"));
    return single;
}

bool Prologue::checkPrivilege()
{
    foundation::SecurityControl &security = foundation::SecurityControl::getInstance();
    if (security.checkAdministrator()) {
        foundation::AppStat::getInstance().setAdmin(true);
        return true;
    }
    if (!security.checkImpersonateAccount()) {
        MsgIssue::warning(MsgIssue::concat(prologueProductText("EJ1_APP010_NO_PRIVILEGE"),
                                           prologueProductText("AJ1_APP024_LOGON_ADMIN"),
                                           prologueProductText("IJ1_APP000_EXIT")));
        return false;
    }
    if (!security.checkImpersonateUser()) {
        MsgIssue::warning(MsgIssue::concat(prologueProductText("EJ1_APP010_NO_PRIVILEGE"),
                                           prologueProductText("AJ1_APP024_LOGON_ADMIN"),
                                           prologueText("AJ0_APP011_CHECK_POLICY"),
                                           prologueProductText("IJ1_APP000_EXIT")));
        return false;
    }
    return true;
}

bool Prologue::checkProfileDbAccessibility()
{
    const QString lock = prologueEnv().queryProfileDir_() + QLatin1String(PROFILE_DB_LOCK);
    if (!prologueExists(lock))
        return true;
    // A lock left by an earlier run can be deleted; one the database holds open cannot.
    // Whether it went is looked at next.
    (void)foundation::FileOperation::removePaths(lock,
                                                 foundation::SimpleExceptionHandler::getInstance());
    if (!prologueExists(lock))
        return true;
    MsgIssue::warning(MsgIssue::concat(prologueProductText("EJ1_PRF004_DB_OPENED"),
                                       prologueProductText("IJ1_APP000_EXIT")));
    return false;
}

QString Prologue::queryProfileManagerPath()
{
    return prologueEnv().queryBinDir_() + foundation::ProfileLiteral::getProfileManagerModuleName();
}

QStringList Prologue::queryProfileManagerArguments()
{
    // The tool's command line reads -h -d:"" -i:"": two options with empty quoted values.
    return {QStringLiteral("-h"), QStringLiteral("-d:"), QStringLiteral("-i:")};
}

void Prologue::setToolRunner(ToolRunner runner)
{
    std::scoped_lock guard(prologueState().oLock);
    prologueState().fnToolRunner = std::move(runner);
}

void Prologue::setProcessCounter(ProcessCounter counter)
{
    std::scoped_lock guard(prologueState().oLock);
    prologueState().fnProcessCounter = std::move(counter);
}

bool Prologue::checkProfileDbUpdate()
{
    const QString update = prologueEnv().queryProfileDir_() + QLatin1String(PROFILE_DB_UPDATE);
    if (!prologueExists(update))
        return true;
    MsgIssue::info(MsgIssue::concat(prologueText("IJ0_PRF005_DB_UPDATE_1"),
                                    prologueProductText("IJ1_PRF006_DB_UPDATE_2")));
    ToolRunner runner;
    {
        std::scoped_lock guard(prologueState().oLock);
        runner = prologueState().fnToolRunner;
    }
    if (!runner)
        runner = &prologueRunTool;
    // The tool's exit value is shown when it fails: a failed update must not pass as done.
    const int exitValue = runner(queryProfileManagerPath(), queryProfileManagerArguments());
    if (exitValue == 0)
        return true;
    MsgIssue::warning(MsgIssue::concat(
        MsgLocalizer::getFormatString(QStringLiteral("EJ1_PRF003_UPDATE_FAILED"),
                                      {QString::number(exitValue)}),
        prologueProductText("IJ1_APP000_EXIT")));
    return false;
}

void Prologue::dllInit()
{
    foundation::NativeLibraryOrder &order = foundation::NativeLibraryOrder::getInstance();
    order.registerWrapper(QStringLiteral("PrnStatIo"), &foundation::PrnStatIo::initialize,
                          &foundation::PrnStatIo::cleaning);
    order.registerWrapper(QStringLiteral("PrnCmdIo"), &foundation::PrnCmdIo::initialize,
                          &foundation::PrnCmdIo::cleaning);
    order.initializeAll();
}

void Prologue::cleanupReg()
{
    try {
        foundation::RegistryAccess *registry = foundation::RegistryAccess::getInstance();
        if (!registry)
            foundation::ExceptionUtil::abnormalReturn(QStringLiteral("no registry access"));
        const int root = foundation::RegistryAccess::HKEY_LOCAL_MACHINE;
        const QString key = QString::fromLatin1(INSTALLER_POLICY_KEY);
        const QString entry = QString::fromLatin1(INSTALLER_POLICY_ENTRY);
        if (registry->isExistEntry(root, key, entry))
            registry->delEntry(root, key, entry);
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
    }
}

void Prologue::serviceInit(QObject *startupWindow)
{
    Q_UNUSED(startupWindow);
    ServiceControler &services = ServiceControler::getInstance();
    services.add(settings::PropSvcICS::getInstance());
    services.add(settings::PropSvcSiroccoRip::getInstance());
    services.add(settings::PropSvcAtServer::getInstance());
    services.add(settings::PropSvcAtSpool::getInstance());
    services.add(settings::PropSvcPrintSpooler::getInstance());
}

bool Prologue::getVersions(QObject *startupWindow)
{
    try {
        settings::PropVersion &version = settings::PropVersion::getInstance();
        if (!version.recordVersions(QString::fromLatin1(APP_VERSION), startupWindow))
            return false;
        return version.getLastAppVersion() != version.getCurrentAppVersion();
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
    }
    return false;
}

void Prologue::checkJobFolderSelection(QObject *startupWindow)
{
    settings::XmlEnv &env = prologueEnv();
    if (!env.getJobRootDirectory().isEmpty())
        return;
    MsgIssue::info(startupWindow, prologueText("IJ0_ENV000_NO_FLDR"));
    QString folder = IfJobFolderSelector::getInstance().getFolder(QString());
    if (folder.isEmpty())
        folder = env.getDefaultJobRootDir();
    env.setJobRootDirectory(folder);
    env.saveProperty();
}

bool Prologue::stopSirocco(QObject *startupWindow)
{
    ServiceControler &services = ServiceControler::getInstance();
    settings::PropSvcSiroccoRip &rip = settings::PropSvcSiroccoRip::getInstance();
    const bool exists = services.isExistService(rip);
    foundation::AppStat::getInstance().setSiroccoExist(exists);
    if (!exists)
        return true;
    const QString display = services.getServiceDisplayName(rip);
    MsgIssue::quietInfo(startupWindow, MsgLocalizer::getFormatString(
                                           QStringLiteral("IJ1_SVC000_STOP_SERVICE"), {display}));
    if (services.stopService(rip))
        return true;
    MsgIssue::error(startupWindow, MsgLocalizer::getFormatString(
                                       QStringLiteral("EJ1_SVC001_STOP_SERVICE"), {display}));
    return false;
}

void Prologue::initOrb(QObject *startupWindow)
{
    Q_UNUSED(startupWindow);
    try {
        const QString bin = prologueEnv().queryBinDir();
        foundation::IniAccess &ini = foundation::IniAccess::getInstance();
        const QString section = QString::fromLatin1(ORB_SECTION);
        const QString key = QString::fromLatin1(ORB_LOCATION);
        const QString location = ini.getWinIniString(section, key, QString());
        if (location.isEmpty() || location.compare(bin, Qt::CaseInsensitive) != 0)
            ini.setWinIniString(section, key, bin);
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
    }
}

void Prologue::preparePcMaclan(QObject *startupWindow)
{
    foundation::PcMaclanControler &maclan = foundation::PcMaclanControler::getInstance();
    if (!maclan.isInstalled())
        return;
    MsgIssue::quietInfo(startupWindow, prologueText("IJ0_PCM000_INSTALLED"));
    maclan.setMessageComponent(startupWindow);
    maclan.copyPpd();
    maclan.setupFileServer();
}

void Prologue::checkFirewallSetting(QObject *startupWindow)
{
    Q_UNUSED(startupWindow);
    if (settings::PropVersion::getInstance().isWindowsXpSp2orLater()
        && foundation::PcMaclanControler::getInstance().isInstalled())
        foundation::IcsControler::getInstance().checkExceptions();
}

foundation::AbHotControler *Prologue::queryHotControler()
{
    // Asked first, so that a build without hot folders is not reported as a missing class.
    const QString name = QStringLiteral("OrbHotControler");
    if (!foundation::ClassRegistry::getInstance().findHotControler(name))
        return nullptr;
    return foundation::ClassUtil::getHotControlerInstance();
}

void Prologue::preparePpdSharing(QObject *startupWindow)
{
    if (foundation::AbHotControler *hot = queryHotControler()) {
        hot->setMessageComponent(startupWindow);
        hot->addSharePpdFolder();
    }
}

bool Prologue::checkDriverVersion(QObject *startupWindow)
{
    foundation::AbHotControler *hot = queryHotControler();
    if (!hot)
        return true;
    hot->setMessageComponent(startupWindow);
    return hot->updateDriver();
}

void Prologue::resetForTest()
{
    PrologueState &state = prologueState();
    std::scoped_lock guard(state.oLock);
    state.oInstanceLock.reset();
    state.oEnvironment.reset();
    state.fnToolRunner = nullptr;
    state.fnProcessCounter = nullptr;
}

} // namespace kelp::shell
