#include "jobstore/OrbHotControler.h"

#include "jobstore/HotFolderObserver.h"
#include "jobstore/HotFolderPath.h"

#include "settings/PropPrinterDriver.h"
#include "settings/XmlEnv.h"

#include "foundation/logging/AppLogger.h"
#include "foundation/logging/AppStat.h"
#include "foundation/values/BOOLEAN.h"
#include "foundation/lang/ClassRegistry.h"
#include "foundation/files/FileOperation.h"
#include "foundation/lang/InstanceHolder.h"
#include "foundation/logging/LogLevel.h"
#include "foundation/logging/Logger.h"
#include "foundation/logging/MethodLiteral.h"
#include "foundation/logging/MsgIssue.h"
#include "foundation/logging/MsgLocalizer.h"
#include "foundation/native/NativeFileIo.h"
#include "foundation/native/OrbPsDriver.h"
#include "foundation/PcMaclanControler.h"
#include "foundation/logging/SimpleExceptionHandler.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

#include <set>

namespace kelp::jobstore {

namespace {

foundation::AbExceptionHandler &hotCtlHandler()
{
    return foundation::SimpleExceptionHandler::getInstance();
}

// The hot-folder number a settings file name carries ("HotFolder_03.properties" 3,
// "HotFolder-01.properties" -1); none for another name.
std::optional<int> hotCtlNumberOf(const QString &fileName)
{
    const QString prefix = QString::fromLatin1(settings::PropHotFolder::MY_FILE_PREFIX);
    const QString suffix = QStringLiteral(".properties");
    if (!fileName.startsWith(prefix) || !fileName.endsWith(suffix))
        return std::nullopt;
    QString number = fileName.mid(prefix.size(), fileName.size() - prefix.size() - suffix.size());
    if (number.startsWith(QLatin1Char('_')))
        number.remove(0, 1);
    bool ok = false;
    const int value = number.toInt(&ok, 10);
    return ok ? std::optional<int>(value) : std::nullopt;
}

} // namespace

OrbHotControler::OrbHotControler() : i_procDrv(foundation::OrbPsDriver::getInstance())
{
    // The printer-driver settings are made (and written when missing) with the controller.
    settings::PropPrinterDriver::getInstance();
    const settings::XmlEnv *env = settings::XmlEnv::getInstance();
    if (env) {
        // A folder whose settings file survives only as its backup is found too.
        std::set<QString> names;
        const QString backupSuffix = QStringLiteral(".properties.bak");
        const auto files = foundation::FileOperation::getFileList(env->queryEnvDir(), hotCtlHandler());
        for (const QString &name : files.value_or(QStringList())) {
            if (!name.startsWith(QLatin1String(settings::PropHotFolder::MY_FILE_PREFIX)))
                continue;
            if (name.endsWith(QLatin1String(".properties")))
                names.insert(name);
            else if (name.endsWith(backupSuffix))
                names.insert(name.left(name.lastIndexOf(QLatin1Char('.'))));
        }
        for (const QString &name : names) {
            const auto number = hotCtlNumberOf(name);
            if (!number)
                continue;
            auto hot = std::make_shared<settings::PropHotFolder>(*number);
            const QString hotDir = hot->queryHotFolderName();
            // Renaming, sharing and the start-up repair work on a child of the hot root only:
            // an edited "HotDir" deeper down (or elsewhere) is refused, its file left as it is.
            if (!hotDir.isEmpty() && !HotFolderPath::isDirectHotDir(hotDir)) {
                if (foundation::Logger *logger = foundation::AppLogger::getLogger())
                    logger->log(foundation::LogLevel::WARNING,
                                QStringLiteral("Hot folder %1 is not loaded: HotDir %2 is not a "
                                               "folder directly below the hot root %3 (%4)")
                                    .arg(*number)
                                    .arg(hotDir, env->queryHotRootDir(), hot->getPath()));
                i_nmRefused_s.insert(*number);
                continue;
            }
            i_propHot_m.emplace(*number, std::move(hot));
        }
        i_sWinDvrDir = i_procDrv.getPrinterDriverDir(*env);
    }
}

OrbHotControler::~OrbHotControler()
{
    // Whatever the switch says, no watcher may outlive the controller it asks for settings.
    std::map<int, std::shared_ptr<HotFolderObserver>> observers;
    {
        std::scoped_lock lock(i_oObsvrLock);
        observers.swap(i_obsvrHot_m);
    }
    for (const auto &entry : observers)
        entry.second->setStop();
    for (const auto &entry : observers)
        entry.second->waitStop();
    if (&settings::IfVqxHotFolder::getInstance() == this)
        settings::IfVqxHotFolder::setInstance(nullptr);
}

OrbHotControler &OrbHotControler::getInstance()
{
    // Never destroyed: watchers may still be running at the end of the process.
    using Holder = foundation::InstanceHolder<OrbHotControler, foundation::InstanceEnding::Never>;
    return Holder::get([] { return new OrbHotControler(); });
}

bool OrbHotControler::registerClass()
{
    return foundation::ClassRegistry::getInstance().registerHotControler(
        QStringLiteral("OrbHotControler"),
        []() -> foundation::AbHotControler * { return &getInstance(); });
}

// ---- settings and numbers ---------------------------------------------------------------------

std::shared_ptr<settings::PropHotFolder> OrbHotControler::findProperty(int hotFolderNo) const
{
    std::scoped_lock lock(i_oPropLock);
    const auto it = i_propHot_m.find(hotFolderNo);
    return it == i_propHot_m.end() ? nullptr : it->second;
}

std::map<int, std::shared_ptr<settings::PropHotFolder>> OrbHotControler::_properties() const
{
    std::scoped_lock lock(i_oPropLock);
    return i_propHot_m;
}

settings::PropHotFolder *OrbHotControler::getProperty(int hotFolderNo)
{
    return findProperty(hotFolderNo).get();
}

bool OrbHotControler::isExistPort(int hotFolderNo)
{
    return _isExistPort(hotFolderNo);
}

bool OrbHotControler::_isExistPort(int hotFolderNo) const
{
    return findProperty(hotFolderNo) != nullptr;
}

std::optional<int> OrbHotControler::getNewPort()
{
    for (int number = MIN_PORT; number <= MAX_PORT; ++number)
        if (!_isExistPort(number) && !i_nmRefused_s.count(number))
            return number;
    return std::nullopt;
}

std::optional<int> OrbHotControler::getNewVqxPort()
{
    const int maxPrinter = foundation::AppStat::getInstance().getMaxPrinter();
    for (int number = -1; number >= -maxPrinter; --number)
        if (!_isExistPort(number) && !i_nmRefused_s.count(number))
            return number;
    return std::nullopt;
}

int OrbHotControler::getMethod(int hotFolderNo)
{
    const auto hot = findProperty(hotFolderNo);
    return hot ? hot->getInteger(QString::fromLatin1(settings::PropHotFolder::KEY_METHOD)) : 0;
}

QString OrbHotControler::getCondition(int hotFolderNo)
{
    const auto hot = findProperty(hotFolderNo);
    return hot ? hot->getString(QString::fromLatin1(settings::PropHotFolder::KEY_CONDITION))
               : QString();
}

bool OrbHotControler::setMethod(int hotFolderNo, int method)
{
    return _withFolder(hotFolderNo, [&](const std::shared_ptr<settings::PropHotFolder> &hot) {
        hot->set(QString::fromLatin1(settings::PropHotFolder::KEY_METHOD), method);
        return hot->saveProperty();
    });
}

bool OrbHotControler::setCondition(int hotFolderNo, const QString &condition)
{
    return _withFolder(hotFolderNo, [&](const std::shared_ptr<settings::PropHotFolder> &hot) {
        hot->set(QString::fromLatin1(settings::PropHotFolder::KEY_CONDITION), condition);
        return hot->saveProperty();
    });
}

bool OrbHotControler::setPrinterNames(int hotFolderNo, const QString &printerName,
                                      const QString &sharedPrinterName)
{
    const auto hot = findProperty(hotFolderNo);
    if (!hot)
        return false;
    // In memory only: addPrinter installs under these names and saves them with what it made.
    hot->set(QString::fromLatin1(settings::PropHotFolder::KEY_PRINTER_NAME), printerName);
    hot->set(QString::fromLatin1(settings::PropHotFolder::KEY_SHARED_PRINTER), sharedPrinterName);
    return true;
}

std::optional<QString> OrbHotControler::queryHotDir(int hotFolderNo) const
{
    const auto hot = findProperty(hotFolderNo);
    if (!hot)
        return std::nullopt;
    return hot->queryHotFolderName();
}

// ---- messages ---------------------------------------------------------------------------------

void OrbHotControler::setMessageComponent(QObject *component)
{
    i_procDrv.setMessageComponent(component);
    foundation::PcMaclanControler::getInstance().setMessageComponent(component);
}

QObject *OrbHotControler::getMessageComponent()
{
    return _getMessageComponent();
}

QObject *OrbHotControler::_getMessageComponent()
{
    return i_procDrv.getMessageComponent();
}

QString OrbHotControler::_text(const char *key, const QVariantList &arguments)
{
    return foundation::MsgLocalizer::getFormatString(QString::fromLatin1(key), arguments);
}

void OrbHotControler::_quietInfo(const QString &text)
{
    foundation::MsgIssue::quietInfo(_getMessageComponent(), text);
}

void OrbHotControler::_warning(const QString &text)
{
    foundation::MsgIssue::warning(_getMessageComponent(), text);
}

std::optional<bool> OrbHotControler::_isShared(const QString &folder)
{
    foundation::BOOLEAN shared;
    if (foundation::NativeFileIo::getInstance().isSharing(folder, shared) != 0)
        return std::nullopt;
    return shared.booleanValue();
}

bool OrbHotControler::_shareFolder(const QString &folder, const QString &shareName,
                                   const QString &comment)
{
    _quietInfo(_text("IJ1_HOT018_SHARE", {folder}));
    if (foundation::NativeFileIo::getInstance().addShareFolder(folder, shareName, comment) == 0)
        return true;
    _warning(_text("EJ1_HOT012_SHARE", {folder}));
    return false;
}

bool OrbHotControler::_unshareFolder(const QString &folder, const QString &shareName)
{
    _quietInfo(_text("IJ1_HOT019_DISSHARE", {folder}));
    if (foundation::NativeFileIo::getInstance().removeShareFolder(shareName) == 0)
        return true;
    _warning(_text("EJ1_HOT013_DISSHARE", {folder}));
    return false;
}

bool OrbHotControler::_guarded(const std::function<bool()> &body)
{
    try {
        return body();
    } catch (...) {
        return foundation::SimpleExceptionHandler::handleCurrent();
    }
}

bool OrbHotControler::_withFolder(
    int hotFolderNo, const std::function<bool(const std::shared_ptr<settings::PropHotFolder> &)> &body)
{
    return _guarded([&] {
        const auto hot = findProperty(hotFolderNo);
        return hot && body(hot);
    });
}

bool OrbHotControler::_retry(const std::function<int()> &step, const QString &errorText,
                             const std::function<void()> &before)
{
    const QString question = foundation::MsgIssue::concat(
        errorText, foundation::MsgLocalizer::getString(QStringLiteral("CJ0_MSC001_RETRY")));
    for (;;) {
        if (before)
            before();
        if (step() == 0)
            return true;
        // Modal and without parent, as the operator must answer before anything goes on.
        if (foundation::MsgIssue::warningYesNo(question) == foundation::MsgIssue::NO_OPTION)
            return false;
    }
}

bool OrbHotControler::_usesMaclan(const settings::PropHotFolder &hot)
{
    const int method = hot.getInteger(QString::fromLatin1(settings::PropHotFolder::KEY_METHOD));
    const bool editable = method >= foundation::MethodLiteral::IDX_COLOR
        && method < foundation::MethodLiteral::IDX_VQX;
    return editable && foundation::PcMaclanControler::getInstance().isInstalled();
}

// ---- folders ----------------------------------------------------------------------------------

bool OrbHotControler::addFolder(int printerNo, int hotFolderNo, int method,
                                const QString &condition, const QString &comment)
{
    return _guarded([&] {
        // The condition's name becomes the folder's name below the hot root.
        if (!HotFolderPath::isFolderName(condition))
            return false;
        auto hot = std::make_shared<settings::PropHotFolder>(hotFolderNo);
        const QString folder = HotFolderPath::hotDirOf(condition);
        if (folder.isEmpty())
            return false;
        hot->set(QString::fromLatin1(settings::PropHotFolder::KEY_HOT_DIR), folder);
        foundation::BOOLEAN exists;
        if (!foundation::FileOperation::isExistRetry(folder, exists, hotCtlHandler()))
            return false;
        if (!exists.booleanValue()) {
            _quietInfo(_text("IJ1_HOT006_CREATE", {folder}));
            if (!foundation::FileOperation::makeDirsRetry(folder, hotCtlHandler())) {
                _warning(_text("EJ1_HOT008_CREATE", {folder}));
                return false;
            }
        }
        hot->set(QString::fromLatin1(settings::PropHotFolder::KEY_PRINTER_NO), printerNo);
        hot->set(QString::fromLatin1(settings::PropHotFolder::KEY_CONDITION), condition);
        hot->set(QString::fromLatin1(settings::PropHotFolder::KEY_COMMENT), comment);
        hot->set(QString::fromLatin1(settings::PropHotFolder::KEY_METHOD), method);
        if (!hot->saveProperty())
            return false;
        {
            std::scoped_lock lock(i_oPropLock);
            i_propHot_m[hotFolderNo] = hot;
        }
        if (isMonitoring())
            _startFolder(hotFolderNo);
        return true;
    });
}

bool OrbHotControler::removeFolder(int hotFolderNo)
{
    return _withFolder(hotFolderNo, [&](const std::shared_ptr<settings::PropHotFolder> &hot) {
        const QString settingsPath = hot->getPath();
        const QString hotDir = hot->queryHotFolderName();
        foundation::BOOLEAN exists;
        // A test that could not be made tells nothing: the folder may well be there.
        if (!foundation::FileOperation::isExistRetry(hotDir, exists, hotCtlHandler()))
            return false;
        if (isMonitoring())
            _stopFolder(hotFolderNo);
        if (exists.booleanValue()) {
            // A "HotDir" edited to point elsewhere is never removed as a tree.
            const auto checked = HotFolderPath::checkedHotDir(hotDir);
            _quietInfo(_text("IJ1_HOT007_REMOVE", {hotDir}));
            if (!checked || !foundation::FileOperation::removePathsGcRetry(*checked, hotCtlHandler())) {
                _warning(_text("EJ1_HOT009_REMOVE", {hotDir}));
                return false;
            }
        }
        {
            std::scoped_lock lock(i_oPropLock);
            i_propHot_m.erase(hotFolderNo);
        }
        hot->removeBackup();
        return foundation::FileOperation::removePathsGcRetry(settingsPath, hotCtlHandler());
    });
}

bool OrbHotControler::removeFiles(int hotFolderNo)
{
    return _withFolder(hotFolderNo, [&](const std::shared_ptr<settings::PropHotFolder> &hot) {
        const QString hotDir = hot->queryHotFolderName();
        foundation::BOOLEAN exists;
        if (!foundation::FileOperation::isExistRetry(hotDir, exists, hotCtlHandler()))
            return false;
        if (isMonitoring())
            _stopFolder(hotFolderNo);
        if (!exists.booleanValue())
            return true;
        const auto checked = HotFolderPath::checkedHotDir(hotDir);
        if (!checked || !foundation::FileOperation::removeFiles(*checked, hotCtlHandler())) {
            _warning(_text("EJ1_HOT017_REMOVE_IN", {hotDir}));
            return false;
        }
        return true;
    });
}

bool OrbHotControler::renameFolder(int hotFolderNo, const QString &newName)
{
    bool stopped = false;
    const bool result = _guarded([&] {
        const auto hot = findProperty(hotFolderNo);
        if (!hot || !HotFolderPath::isFolderName(newName))
            return false;
        const QString hotDir = hot->queryHotFolderName();
        const QString oldName = hotDir.mid(hotDir.lastIndexOf(QLatin1Char('/')) + 1);
        const QString newPath = HotFolderPath::hotDirOf(newName);
        if (isMonitoring()) {
            _stopFolder(hotFolderNo);
            stopped = true;
        }
        foundation::BOOLEAN exists;
        if (!foundation::FileOperation::isExistRetry(newPath, exists, hotCtlHandler()))
            return false;
        if (exists.booleanValue()) {
            foundation::MsgIssue::info(_getMessageComponent(), _text("IJ1_DIR003_EXIST", {newPath}));
            return false;
        }
        // Only a folder that really lies directly below the hot root is renamed there.
        const auto checked = HotFolderPath::checkedHotDir(hotDir);
        if (!checked)
            return false;
        const auto shared = _isShared(hotDir);
        if (!shared || (*shared && !_unshareFolder(hotDir, hot->queryHotShareName())))
            return false;
        const bool maclan = _usesMaclan(*hot);
        if (maclan && !foundation::PcMaclanControler::getInstance().removeShareFolder(*hot))
            return false;
        const QString root = QFileInfo(*checked).absolutePath();
        const QString diskName = QFileInfo(*checked).fileName();
        if (!foundation::FileOperation::renameRetry(root, diskName, newName, hotCtlHandler())) {
            _warning(_text("EJ2_DIR002_RENAME", {oldName, newName}));
            return false;
        }
        if (!_shareFolder(newPath, hot->queryHotShareName(), hot->queryComment())) {
            // The folder goes back to the name its settings and its condition give it, shared
            // as it was; when it cannot, "HotDir" follows it, so it always names the folder.
            if (foundation::FileOperation::renameRetry(root, newName, diskName, hotCtlHandler())) {
                if (*shared)
                    _shareFolder(hotDir, hot->queryHotShareName(), hot->queryComment());
                if (maclan)
                    foundation::PcMaclanControler::getInstance().addShareFolder(*hot);
            } else {
                _warning(_text("EJ2_DIR002_RENAME", {newName, oldName}));
                hot->set(QString::fromLatin1(settings::PropHotFolder::KEY_HOT_DIR), newPath);
                // The rename has failed already and is reported; a write that fails too has
                // asked the operator, and the folder's settings name it in memory meanwhile.
                (void)hot->saveProperty();
            }
            return false;
        }
        hot->set(QString::fromLatin1(settings::PropHotFolder::KEY_HOT_DIR), newPath);
        bool done = !maclan || foundation::PcMaclanControler::getInstance().addShareFolder(*hot);
        if (done && hotFolderNo >= 0) {
            const settings::XmlEnv *env = settings::XmlEnv::getInstance();
            done = env
                && _retry([&] { return i_procDrv.changeHotFolder(*env, *hot); },
                          _text("EJ1_HOT001_CHANGE", {hot->queryPortName()}));
        }
        // The settings file follows the folder even when a later step failed.
        return hot->saveProperty() && done;
    });
    // Watched again whichever way the rename ended: under the name "HotDir" now gives.
    if (stopped && isMonitoring())
        _startFolder(hotFolderNo);
    return result;
}

bool OrbHotControler::addShareFolder(int hotFolderNo, const QString &shareName)
{
    return _withFolder(hotFolderNo, [&](const std::shared_ptr<settings::PropHotFolder> &hot) {
        const QString hotDir = hot->queryHotFolderName();
        const auto shared = _isShared(hotDir);
        if (!shared || (!*shared && !_shareFolder(hotDir, shareName, hot->queryComment())))
            return false;
        hot->set(QString::fromLatin1(settings::PropHotFolder::KEY_HOT_SHARE), shareName);
        if (_usesMaclan(*hot) && !foundation::PcMaclanControler::getInstance().addShareFolder(*hot))
            return false;
        return true;
    });
}

bool OrbHotControler::removeShareFolder(int hotFolderNo)
{
    return _withFolder(hotFolderNo, [&](const std::shared_ptr<settings::PropHotFolder> &hot) {
        const QString hotDir = hot->queryHotFolderName();
        const auto shared = _isShared(hotDir);
        if (!shared)
            return false;
        // A share that cannot be ended fails the result, and the AppleTalk share is still tried.
        bool result = !*shared || _unshareFolder(hotDir, hot->queryHotShareName());
        if (_usesMaclan(*hot) && !foundation::PcMaclanControler::getInstance().removeShareFolder(*hot))
            result = false;
        return result;
    });
}

bool OrbHotControler::addSharePpdFolder()
{
    return _guarded([&] {
        const settings::XmlEnv *env = settings::XmlEnv::getInstance();
        if (!env)
            return false;
        const QString ppdDir = env->queryPpdDir();
        foundation::NativeFileIo &files = foundation::NativeFileIo::getInstance();
        foundation::BOOLEAN shared;
        if (files.isSharing(ppdDir, shared) != 0)
            return false;
        bool result = true;
        if (!shared.booleanValue()) {
            _quietInfo(_text("IJ1_PPD000_WIN_SHARE", {ppdDir}));
            if (files.addShareFolder(ppdDir, QString::fromLatin1(SHARE_PPD),
                                     QString::fromLatin1(SHARE_PPD))
                != 0) {
                _warning(_text("EJ1_PPD002_WIN_SHARE", {ppdDir}));
                result = false;
            }
        }
        foundation::PcMaclanControler &maclan = foundation::PcMaclanControler::getInstance();
        if (maclan.isInstalled() && !maclan.addSharePpdFolder())
            return false;
        return result;
    });
}

bool OrbHotControler::removeSharePpdFolder()
{
    return _guarded([&] {
        const settings::XmlEnv *env = settings::XmlEnv::getInstance();
        if (!env)
            return false;
        const QString ppdDir = env->queryPpdDir();
        if (!_removePpdFolderFiles()) {
            _warning(_text("EJ1_PPD020_REMOVE_IN", {ppdDir}));
            return false;
        }
        foundation::NativeFileIo &files = foundation::NativeFileIo::getInstance();
        foundation::BOOLEAN shared;
        if (files.isSharing(ppdDir, shared) != 0)
            return false;
        if (shared.booleanValue()) {
            _quietInfo(_text("IJ1_PPD001_WIN_DISSHARE", {ppdDir}));
            // A share that cannot be ended does not change the result.
            if (files.removeShareFolder(QString::fromLatin1(SHARE_PPD)) != 0)
                _warning(_text("EJ1_PPD003_WIN_DISSHARE", {ppdDir}));
        }
        foundation::PcMaclanControler &maclan = foundation::PcMaclanControler::getInstance();
        if (maclan.isInstalled() && !maclan.removeSharePpdFolder())
            return false;
        return true;
    });
}

bool OrbHotControler::_removePpdFolderFiles()
{
    const settings::XmlEnv *env = settings::XmlEnv::getInstance();
    const QString ppdDir = env->queryPpdDir();
    QDir folder(ppdDir);
    if (!folder.exists())
        return true;
    bool ok = true;
    for (const QFileInfo &entry :
         folder.entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        if (!entry.fileName().toLower().contains(QLatin1String(".ppd")))
            ok = foundation::FileOperation::removePaths(entry.filePath(), hotCtlHandler()) && ok;
    }
    for (const QFileInfo &entry :
         folder.entryInfoList(QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        ok = foundation::FileOperation::removePaths(entry.filePath(), hotCtlHandler()) && ok;
    return ok;
}

// ---- watching ---------------------------------------------------------------------------------

void OrbHotControler::setMonitoring(bool monitoring)
{
    std::scoped_lock lock(i_oLock);
    i_bMonitoring = monitoring;
}

bool OrbHotControler::isMonitoring()
{
    std::scoped_lock lock(i_oLock);
    return i_bMonitoring;
}

bool OrbHotControler::isWatching(int hotFolderNo) const
{
    std::scoped_lock lock(i_oObsvrLock);
    return i_obsvrHot_m.count(hotFolderNo) != 0;
}

bool OrbHotControler::_startFolder(int hotFolderNo)
{
    if (isWatching(hotFolderNo))
        return true;
    const auto hot = findProperty(hotFolderNo);
    if (!hot)
        return false;
    // Made outside the map locks: its first scan may take a while and asks for the settings.
    auto observer = std::make_shared<HotFolderObserver>(
        hot->queryPrinterNo(), hotFolderNo,
        [this](int number) { return findProperty(number); });
    {
        std::scoped_lock lock(i_oObsvrLock);
        if (!i_obsvrHot_m.emplace(hotFolderNo, observer).second)
            return true;
    }
    observer->notifyWatchRequested();
    foundation::FileOperation::startFolderWatching(observer.get(), hot->queryHotFolderName());
    return true;
}

void OrbHotControler::_stopFolder(int hotFolderNo)
{
    std::shared_ptr<HotFolderObserver> observer;
    {
        std::scoped_lock lock(i_oObsvrLock);
        const auto it = i_obsvrHot_m.find(hotFolderNo);
        if (it == i_obsvrHot_m.end())
            return;
        observer = it->second;
    }
    observer->setStop();
    observer->waitStop();
    std::scoped_lock lock(i_oObsvrLock);
    i_obsvrHot_m.erase(hotFolderNo);
}

bool OrbHotControler::startAllFolder()
{
    return _guarded([&] {
        std::scoped_lock lock(i_oLock);
        if (!i_bMonitoring)
            return true;
        bool result = true;
        for (const auto &entry : _properties())
            result = _startFolder(entry.first) && result;
        return result;
    });
}

void OrbHotControler::stopAllFolder()
{
    std::scoped_lock lock(i_oLock);
    if (!i_bMonitoring)
        return;
    std::map<int, std::shared_ptr<HotFolderObserver>> observers;
    {
        std::scoped_lock mapLock(i_oObsvrLock);
        observers = i_obsvrHot_m;
    }
    // Every folder is asked first, so the watchers end side by side.
    for (const auto &entry : observers)
        entry.second->setStop();
    for (const auto &entry : observers)
        entry.second->waitStop();
    std::scoped_lock mapLock(i_oObsvrLock);
    for (const auto &entry : observers)
        i_obsvrHot_m.erase(entry.first);
}

void OrbHotControler::inspectAllFolder()
{
    std::map<int, std::shared_ptr<HotFolderObserver>> observers;
    {
        std::scoped_lock lock(i_oObsvrLock);
        observers = i_obsvrHot_m;
    }
    for (const auto &entry : observers)
        entry.second->inspectFolder();
}

} // namespace kelp::jobstore
