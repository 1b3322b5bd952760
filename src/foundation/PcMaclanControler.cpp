/*
 * Keeps another product's registry settings, shares and spoolers in line with this program and
 * restarts that product's services around the changes. The install folder is read from the
 * registry once and cached; the paths and the PPD copy build on it. Share and spooler changes all
 * run through _changeKey, which checks the name, stops the service, applies the change and starts
 * the service again. Early exits throw through ExceptionUtil into a local catch, so a success flag
 * must be set before the throw. i_oLock guards the cached values, not the service work.
 */
#include "foundation/PcMaclanControler.h"

#include "foundation/lang/InstanceHolder.h"
#include "foundation/lang/NameCheck.h"

#include "foundation/logging/AppLogger.h"
#include "foundation/lang/ExceptionUtil.h"
#include "foundation/files/FileOperation.h"
#include "foundation/native/IfHotFolderShareInfo.h"
#include "foundation/IfPpdEnv.h"
#include "foundation/logging/LogLevel.h"
#include "foundation/logging/Logger.h"
#include "foundation/logging/MsgIssue.h"
#include "foundation/logging/MsgLocalizer.h"
#include "foundation/native/RegistryAccess.h"
#include "foundation/native/ScmAccess.h"
#include "foundation/logging/SimpleExceptionHandler.h"
#include "foundation/monitors/SysStat.h"

#include <memory>
#include <vector>

namespace kelp::foundation {

namespace {

constexpr int HKLM = RegistryAccess::HKEY_LOCAL_MACHINE;


// The product compares its parameters ignoring case; a missing or empty value is never equal.
bool isSameText(const QString &value, const QString &wanted)
{
    return !value.isEmpty() && value.compare(wanted, Qt::CaseInsensitive) == 0;
}

bool isSeparator(QChar c)
{
    return c == QLatin1Char('\\') || c == QLatin1Char('/');
}

} // namespace

PcMaclanControler::PcMaclanControler() : i_procReg(RegistryAccess::getInstance())
{
}

PcMaclanControler &PcMaclanControler::getInstance()
{
    return InstanceHolder<PcMaclanControler>::get([] { return new PcMaclanControler; });
}

void PcMaclanControler::disposeInstance()
{
    InstanceHolder<PcMaclanControler>::dispose();
}

RegistryAccess *PcMaclanControler::_registry()
{
    std::scoped_lock guard(i_oLock);
    // The start-up's environment step makes the registry access; a controller made before it
    // picks it up on first use.
    if (!i_procReg)
        i_procReg = RegistryAccess::getInstance();
    // Can still be null when no registry access exists yet, so callers test it before use.
    return i_procReg;
}

bool PcMaclanControler::isInstalled()
{
    // _checkInstalled takes and releases i_oLock itself, so it has to finish before the guard
    // below is taken.
    _checkInstalled();
    std::scoped_lock guard(i_oLock);
    return i_bInstalled;
}

void PcMaclanControler::_checkInstalled()
{
    RegistryAccess *registry = _registry();
    {
        // The lock covers only this look at the flag, not the registry reads that follow. Two
        // threads may therefore both read the registry, and the second check further down lets the
        // first one to finish store its result.
        std::scoped_lock guard(i_oLock);
        if (i_bChecked)
            return;
    }
    bool installed = false;
    QString root;
    try {
        if (!registry)
            ExceptionUtil::abnormalReturn();
        // Both the product key and the boot path entry must exist; a product key alone does not
        // count as installed.
        if (registry->isExistKey(HKLM, QString::fromLatin1(RKEY_PRODUCT))
            && registry->isExistEntry(HKLM, QString::fromLatin1(RKEY_INSTALL_PARAMS),
                                      QString::fromLatin1(RENT_BOOT_PATH))) {
            root = registry->getSzEntry(HKLM, QString::fromLatin1(RKEY_INSTALL_PARAMS),
                                        QString::fromLatin1(RENT_BOOT_PATH));
            // getRootDirectory_ adds a separator again, so one trailing separator is dropped here:
            // "C:\App\" becomes "C:\App". A value that is just "\" becomes empty and counts as not
            // installed.
            if (!root.isEmpty() && isSeparator(root.back()))
                root.chop(1);
            installed = !root.isEmpty();
        }
    } catch (...) {
        // installed is still false when a read throws, so a failure is handled here and then
        // stored as "not installed".
        SimpleExceptionHandler::handleCurrent();
    }
    std::scoped_lock guard(i_oLock);
    if (i_bChecked)
        return;
    // The answer is final for this object, a failed read included: later calls return at the first
    // check without touching the registry.
    i_bChecked = true;
    i_bInstalled = installed;
    i_sRootDir = installed ? root : QString();
}

QString PcMaclanControler::getRootDirectory()
{
    _checkInstalled();
    std::scoped_lock guard(i_oLock);
    return i_sRootDir;
}

QString PcMaclanControler::getRootDirectory_()
{
    const QString root = getRootDirectory();
    // An empty root stays empty; adding a separator would turn "not installed" into a path at the
    // top of the file system.
    return root.isEmpty() ? root : root + _separator(root);
}

// The product's folder is a path of the system it was installed on; its own separator joins
// the program names to it ("C:\...\ATSERVER.EXE").
QChar PcMaclanControler::_separator(const QString &root)
{
    // A backslash is used only when the root has backslashes and no slash: "C:\App" gives "\",
    // while "C:/App", a mix of both, or a bare "C:" gives "/".
    if (root.contains(QLatin1Char('\\')) && !root.contains(QLatin1Char('/')))
        return QLatin1Char('\\');
    return QLatin1Char('/');
}

QString PcMaclanControler::getAtSpoolPath()
{
    // When the product is not installed the prefix is empty and the result is the bare program
    // name.
    return getRootDirectory_() + QLatin1String(AT_SPOOL_EXE);
}

QString PcMaclanControler::getAtServerPath()
{
    return getRootDirectory_() + QLatin1String(AT_SERVER_EXE);
}

void PcMaclanControler::setMessageComponent(QObject *component)
{
    // Service and registry access each keep their own message parent, so both are told. The
    // messages of this class read theirs back from the service access in _messageParent.
    ScmAccess::getInstance().setMessageComponent(component);
    if (RegistryAccess *registry = _registry())
        registry->setMessageComponent(component);
}

QObject *PcMaclanControler::_messageParent() const
{
    return ScmAccess::getInstance().getMessageComponent();
}

void PcMaclanControler::_quietInfo(const char *key, const QString &argument) const
{
    MsgIssue::quietInfo(_messageParent(),
                        MsgLocalizer::getFormatString(QLatin1String(key), {argument}));
}

void PcMaclanControler::_warning(const char *key, const QString &argument) const
{
    MsgIssue::warning(_messageParent(),
                      MsgLocalizer::getFormatString(QLatin1String(key), {argument}));
}

bool PcMaclanControler::_stopService(Service service, const QString &displayName) const
{
    // Logged before the attempt, so the log shows the request even when stopping fails.
    AppLogger::getLogger()->log(
        LogLevel::INFO,
        MsgLocalizer::getFormatString(QStringLiteral("IJ1_SVC000_STOP_SERVICE"), {displayName}));
    if (IfServiceControl::getInstance().stopService(service))
        return true;
    const QString text =
        MsgLocalizer::getFormatString(QStringLiteral("EJ1_SVC001_STOP_SERVICE"), {displayName});
    // A failure on the spooler service is shown as a warning, on the other service as an error;
    // the caller gets false in both cases.
    if (service == Service::AtSpool)
        MsgIssue::warning(_messageParent(), text);
    else
        MsgIssue::error(_messageParent(), text);
    return false;
}

bool PcMaclanControler::_startService(Service service, const QString &displayName) const
{
    AppLogger::getLogger()->log(
        LogLevel::INFO,
        MsgLocalizer::getFormatString(QStringLiteral("IJ1_SVC002_START_SERVICE"), {displayName}));
    // Callers turn their own result to false when this fails, since a change that leaves the
    // service down is not a success.
    if (IfServiceControl::getInstance().startService(service))
        return true;
    const QString text =
        MsgLocalizer::getFormatString(QStringLiteral("EJ1_SVC003_START_SERVICE"), {displayName});
    if (service == Service::AtSpool)
        MsgIssue::warning(_messageParent(), text);
    else
        MsgIssue::error(_messageParent(), text);
    return false;
}

bool PcMaclanControler::copyPpd()
{
    bool result = false;
    try {
        // Both conditions leave through the catch below with result still false, before a path is
        // built.
        const IfPpdEnv *env = IfPpdEnv::get();
        // Without the product's folder the target would be a bare file name.
        if (!env || !isInstalled())
            ExceptionUtil::abnormalReturn();
        const QString source = env->queryPpdDir_() + env->getPpdFileName();
        const QString target = getRootDirectory_() + env->getPpdFileName();
        // An unmodified target counts as success without a copy. result is set first because
        // normalReturn also leaves by way of the catch, and the flag is what the caller gets.
        if (!FileOperation::isModified(source, target)) {
            result = true;
            ExceptionUtil::normalReturn();
        }
        if (!FileOperation::copyFileRetry(source, target))
            ExceptionUtil::abnormalReturn();
        // Reported only after the copy succeeded, so the operator does not see this message for an
        // up-to-date or failed file.
        _quietInfo("IJ0_PCM001_PPD_COPYED", target);
        result = true;
    } catch (...) {
        SimpleExceptionHandler::handleCurrent();
    }
    return result;
}

// Compares four registry settings with the wanted values and, if at least one differs, stops the
// server service, writes them and starts it again. When all four match, the service is not
// interrupted.
bool PcMaclanControler::setupFileServer()
{
    bool result = false;
    bool stopped = false;
    QString displayName;
    try {
        RegistryAccess *registry = _registry();
        if (!registry)
            ExceptionUtil::abnormalReturn();
        const auto read = [registry](const char *key) {
            return registry->getSzEntry(HKLM, QString::fromLatin1(key), QStringLiteral(""));
        };
        const QString host = SysStat::getInstance().getHostName();
        // Kept apart from the other three because the name is written only when it differs, while
        // the others are rewritten together. If only the saved-password setting is wrong, the name
        // is left alone and three values are written. The comparison ignores case, so "HOST1" and
        // "host1" count as equal.
        const bool nameDiffers = !isSameText(read(RKEY_SERVER_NAME), host);
        // Encrypted logins on and saved passwords off are the safe settings; they are kept so,
        // and any other value is put back.
        const bool change = nameDiffers || !isSameText(read(RKEY_ENCRYPTED_LOGINS), QStringLiteral("True"))
            || !isSameText(read(RKEY_REBUILD_DATABASE), QStringLiteral("True"))
            || !isSameText(read(RKEY_SAVE_PASSWORD), QStringLiteral("False"));
        if (!change) {
            result = true;
            ExceptionUtil::normalReturn();
        }
        displayName = IfServiceControl::getInstance().getServiceDisplayName(Service::AtServer);
        // On failure the operator gets the message from _stopService and then this warning.
        // stopped is still false at that point, so no restart is attempted for a service that was
        // not stopped here.
        if (!_stopService(Service::AtServer, displayName)) {
            _warning("EJ1_PCM003_CHANGE_SERVER", displayName);
            ExceptionUtil::abnormalReturn();
        }
        // Set directly after the stop and before the first write: from here on each way out, a
        // throw included, must reach the restart below the catch.
        stopped = true;
        _quietInfo("IJ1_PCM002_CHANGE_SERVER", displayName);
        const auto write = [registry](const char *key, const QString &value) {
            return registry->setSzEntry(HKLM, QString::fromLatin1(key), QStringLiteral(""), value)
                == RegistryAccess::NATIVE_SUCCESS;
        };
        // The first failing write ends the sequence. Values written before it remain, the result
        // is false and the service is still started again.
        if (nameDiffers && !write(RKEY_SERVER_NAME, host))
            ExceptionUtil::abnormalReturn();
        if (!write(RKEY_ENCRYPTED_LOGINS, QStringLiteral("True"))
            || !write(RKEY_REBUILD_DATABASE, QStringLiteral("True"))
            || !write(RKEY_SAVE_PASSWORD, QStringLiteral("False")))
            ExceptionUtil::abnormalReturn();
        result = true;
    } catch (...) {
        SimpleExceptionHandler::handleCurrent();
    }
    // The product's service runs again whatever happened after it was stopped.
    if (stopped && !_startService(Service::AtServer, displayName))
        result = false;
    return result;
}

// Shared frame for adding and removing a key. The caller supplies the edit as a callback, which
// runs only while the service is stopped; add tells which state is wanted, and argument is the
// text put into the messages. Returns true when the key was already in that state, or when both
// the edit and the restart succeeded.
bool PcMaclanControler::_changeKey(Service service, const QString &name, const QString &key,
                                   bool add, const char *infoKey, const char *failKey,
                                   const QString &argument,
                                   const std::function<bool(RegistryAccess &)> &change)
{
    bool result = false;
    bool stopped = false;
    QString displayName;
    try {
        // The name becomes a key below the product's lists; anything but one component would
        // change or delete another key.
        if (!NameCheck::isSingleComponent(name)) {
            // Rejected before the registry or the service is touched, so a bad name costs no
            // interruption.
            _warning(failKey, argument);
            ExceptionUtil::abnormalReturn();
        }
        RegistryAccess *registry = _registry();
        if (!registry)
            ExceptionUtil::abnormalReturn();
        // True when nothing is left to do: adding with the key present (true == true) or removing
        // with it absent (false == false). Only existence is compared, so a key that is already
        // there keeps its stored values.
        if (registry->isExistKey(HKLM, key) == add) {
            result = true;
            ExceptionUtil::normalReturn();
        }
        displayName = IfServiceControl::getInstance().getServiceDisplayName(service);
        if (!_stopService(service, displayName))
            ExceptionUtil::abnormalReturn();
        // Must follow the successful stop directly, since it is what makes the code after the
        // catch start the service again.
        stopped = true;
        _quietInfo(infoKey, argument);
        // The callback reports failure by returning false; a throw from it skips this warning and
        // goes straight to the catch. The service is restarted in both cases.
        if (!change(*registry)) {
            _warning(failKey, argument);
            ExceptionUtil::abnormalReturn();
        }
        result = true;
    } catch (...) {
        SimpleExceptionHandler::handleCurrent();
    }
    // A failed restart turns the result to false although the key change itself stays in the
    // registry.
    if (stopped && !_startService(service, displayName))
        result = false;
    return result;
}

bool PcMaclanControler::_shareFolder(const QString &shareName, const QString &folder, bool add,
                                     const char *infoKey, const char *failKey)
{
    // The share name serves both as the last part of the key and as the name _changeKey checks, so
    // the check covers exactly what is appended here.
    const QString key = QLatin1String(RKEY_SHAREPOINTS_) + shareName;
    // The folder is passed as the message argument, so the operator sees the path, not the share
    // name. Capturing by reference works because _changeKey runs the callback before it returns.
    return _changeKey(Service::AtServer, shareName, key, add, infoKey, failKey, folder,
                      [&](RegistryAccess &registry) {
                          // Adding stores the folder as the key's value. Removing deletes the key
                          // by name alone, and the folder then matters only for the messages.
                          const int result = add
                              ? registry.setSzEntry(HKLM, key, QStringLiteral(""), folder)
                              : registry.delKey(HKLM, key);
                          return result == RegistryAccess::NATIVE_SUCCESS;
                      });
}

bool PcMaclanControler::addShareFolder(const IfHotFolderShareInfo &hotFolder)
{
    return _shareFolder(hotFolder.queryHotShareName(), hotFolder.queryHotFolderName(), true,
                        "IJ1_HOT022_MAC_SHARE", "EJ1_HOT020_MAC_SHARE");
}

bool PcMaclanControler::removeShareFolder(const IfHotFolderShareInfo &hotFolder)
{
    // The share name must be the one used when adding; under another name the key is not found and
    // the call succeeds without removing anything.
    return _shareFolder(hotFolder.queryHotShareName(), hotFolder.queryHotFolderName(), false,
                        "IJ1_HOT023_MAC_DISSHARE", "EJ1_HOT021_MAC_DISSHARE");
}

bool PcMaclanControler::addSharePpdFolder()
{
    const IfPpdEnv *env = IfPpdEnv::get();
    if (!env) {
        // Thrown and caught on the spot, so a missing environment reaches the same exception
        // handler as the failures inside the other methods.
        try {
            ExceptionUtil::abnormalReturn();
        } catch (...) {
            SimpleExceptionHandler::handleCurrent();
        }
        return false;
    }
    // The PPD description acts as the share name here, so it must pass the single-component check
    // in _changeKey; otherwise the operator gets the failure warning.
    return _shareFolder(env->queryPpdDesc(), env->queryPpdDir(), true, "IJ1_PPD010_MAC_SHARE",
                        "EJ1_PPD012_MAC_SHARE");
}

bool PcMaclanControler::removeSharePpdFolder()
{
    const IfPpdEnv *env = IfPpdEnv::get();
    if (!env) {
        try {
            ExceptionUtil::abnormalReturn();
        } catch (...) {
            SimpleExceptionHandler::handleCurrent();
        }
        return false;
    }
    // Uses the same description as addSharePpdFolder; if it changed in between, the earlier share
    // would stay.
    return _shareFolder(env->queryPpdDesc(), env->queryPpdDir(), false,
                        "IJ1_PPD011_MAC_DISSHARE", "EJ1_PPD013_MAC_DISSHARE");
}

bool PcMaclanControler::addSpooler(const IfHotFolderShareInfo &hotFolder)
{
    // One name fills three roles: last part of the key, value checked by _changeKey and text in
    // the messages. Unlike the shares, this change stops and starts the spooler service.
    const QString name = hotFolder.queryMaclanSpoolerName();
    const QString key = QLatin1String(RKEY_SPOOLERS_) + name;
    return _changeKey(
        Service::AtSpool, name, key, true, "IJ1_DRV020_MAC_SHARE", "EJ1_DRV022_MAC_SHARE", name,
        [&](RegistryAccess &registry) {
            // Turns the registry's return code into a bool, so the writes below can be chained
            // with && and stop at the first failure.
            const auto text = [&](const char *entry, const QString &value) {
                return registry.setSzEntry(HKLM, key, QLatin1String(entry), value)
                    == RegistryAccess::NATIVE_SUCCESS;
            };
            const auto dword = [&](const char *entry, qint32 value) {
                return registry.setDwordEntry(HKLM, key, QLatin1String(entry), value)
                    == RegistryAccess::NATIVE_SUCCESS;
            };
            // In the product's order; the first failure ends the list, what was written stays.
            return dword("Avail", 1) && text("Extension", QStringLiteral("ps"))
                && text("Font List", hotFolder.queryPpdFileName())
                && text("GhostScript Options", QStringLiteral(""))
                && text("IniDefName", QStringLiteral(""))
                && text("Pap Status", QStringLiteral("status: idle"))
                && text("Port", hotFolder.queryPortName())
                && text("Printer Type", QStringLiteral("LaserWriter"))
                && text("Queue", hotFolder.queryPrinterName()) && dword("Quote", 1)
                && dword("Spooler Type", 1) && dword("Using GhostScript", 0);
        });
}

bool PcMaclanControler::removeSpooler(const IfHotFolderShareInfo &hotFolder)
{
    // The key is built the same way as in addSpooler, so the same hot folder settings lead back to
    // the entry made there.
    const QString name = hotFolder.queryMaclanSpoolerName();
    const QString key = QLatin1String(RKEY_SPOOLERS_) + name;
    return _changeKey(Service::AtSpool, name, key, false, "IJ1_DRV021_MAC_DISSHARE",
                      "EJ1_DRV023_MAC_DISSHARE", name, [&](RegistryAccess &registry) {
                          // The entries written by addSpooler are not removed one by one; the
                          // single delKey call on their key decides the result.
                          return registry.delKey(HKLM, key) == RegistryAccess::NATIVE_SUCCESS;
                      });
}

} // namespace kelp::foundation
