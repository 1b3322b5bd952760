/*
 * Records the versions of the program, its executables and libraries, the drivers and Windows in
 * one property table, and tells whether this start is a first one or an upgrade. recordVersions
 * drives the work: it runs the setters, saves the table if it changed and brings the log folder's
 * copy up to date. isUpgraded and isFirstStartup compare two floats that setAppVersion fills, so
 * it has to run before they are asked. Exceptions in the setters end at the common exception
 * handler.
 */
#include "settings/PropVersion.h"

#include "settings/PropertyLoading.h"
#include "settings/TextPropertySingleton.h"
#include "settings/XmlEnv.h"

#include "foundation/logging/AppStat.h"
#include "foundation/values/BOOLEAN.h"
#include "foundation/files/FileOperation.h"
#include "foundation/logging/IfAppEnv.h"
#include "foundation/values/INTEGER.h"
#include "foundation/lang/JavaNumber.h"
#include "foundation/logging/MsgIssue.h"
#include "foundation/logging/MsgLocalizer.h"
#include "foundation/native/NativeFileIo.h"
#include "foundation/PcMaclanControler.h"
#include "foundation/native/RegistryAccess.h"
#include "foundation/logging/SimpleExceptionHandler.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

#include <exception>
#include <stdexcept>

namespace kelp::settings {

using foundation::RegistryAccess;

namespace {

TextPropertySingleton<PropVersion> &propVersionHolder()
{
    static TextPropertySingleton<PropVersion> c_oHolder;
    return c_oHolder;
}

// Call it only inside a catch block, because std::current_exception is null elsewhere. Several
// callers return the handler's answer as their own result.
bool propVersionHandleCurrent()
{
    return foundation::SimpleExceptionHandler::getInstance().handleException(
        std::current_exception());
}

// Turns a missing environment document into an exception, so the callers' catch blocks deal with
// it and no null test is needed there.
const XmlEnv &env()
{
    const XmlEnv *env = XmlEnv::getInstance();
    if (!env)
        throw std::runtime_error("no environment document");
    return *env;
}

// A version text as Java's Float.parseFloat reads it; throws when it is no number.
float versionNumber(const QString &text)
{
    // A null text and an unparsable one both end as an empty optional, so one throw covers the two
    // cases.
    const auto value = text.isNull() ? std::nullopt : foundation::JavaNumber::parseDouble(text);
    if (!value)
        throw std::invalid_argument(("no version number: \"" + text + "\"").toStdString());
    return float(*value);
}

const QString c_sWindowsKey = QStringLiteral("Software\\Microsoft\\Windows NT\\CurrentVersion");

} // namespace

PropVersion::PropVersion()
{
    i_sPropVersion = QString::fromLatin1(MY_VERSION);
    i_sHeader = QString::fromLatin1(MY_HEADER);
    try {
        // The file name is joined on directly, so the folder text has to end with a separator.
        i_sMyFullPath = env().queryBinDir_() + getFileName();
    } catch (...) {
        // Without a path the existence test fails and the table stays empty.
        propVersionHandleCurrent();
    }
    // The recording at start-up writes the file; until then the defaults live in memory.
    PropertyLoading::loadOrDefaults(*this, false);
}

PropVersion &PropVersion::getInstance()
{
    return propVersionHolder().get();
}

PropVersion *PropVersion::peekInstance()
{
    return propVersionHolder().peek();
}

void PropVersion::disposeInstance()
{
    propVersionHolder().dispose();
}

QString PropVersion::getFileName()
{
    return QString::fromLatin1(MY_FILE_NAME);
}

std::unique_ptr<AbTextProperty> PropVersion::clone() const
{
    return std::unique_ptr<AbTextProperty>(new PropVersion(*this));
}

void PropVersion::_setDefaults()
{
    AbTextProperty::_setDefaults();
    PropertyLoading::fill(*this, KEY_VERSION, QStringLiteral(""));
    PropertyLoading::fill(*this, KEY_BUILD, QStringLiteral(""));
    PropertyLoading::fill(*this, KEY_PRODUCT, DEFAULT_PRODUCT);
}

bool PropVersion::recordVersions(const QString &appVersion, QObject *guidance)
{
    bool result = false;
    try {
        foundation::MsgIssue::quietInfo(
            guidance, foundation::MsgLocalizer::getString(QStringLiteral("IJ0_ENV005_VERSION")));
        // Taken before the setters touch the table; the comparison below needs the old state to
        // see whether this start changed anything.
        const std::unique_ptr<AbTextProperty> asLoaded = clone();
        // The setters' results are not looked at, so one that returns false does not by itself
        // keep the rest from being recorded and saved.
        setAppVersion(appVersion);
        setBinVersions();
        setDriverVersions();
        setWindowsVersions();
        if (foundation::PcMaclanControler::getInstance().isInstalled())
            setPcMaclanVersions();
        // A start that finds every version as the file and its backup already hold them writes
        // nothing: the same bytes again would only cost the start their syncs.
        const bool asStored = isLoadedAsStored() && equals(asLoaded.get());
        if (!asStored && !saveProperty())
            throw std::runtime_error("version record not saved");
        const foundation::IfAppEnv *appEnv = foundation::IfAppEnv::get();
        if (!appEnv)
            throw std::runtime_error("no application log folder");
        const QString logCopy = appEnv->queryAppLogDir_() + getFileName();
        // The log folder's copy is made again unless it holds the record's bytes.
        const auto sameCopy = [&] {
            // An unreadable record makes the test false, so two missing files do not pass for
            // equal copies.
            const std::optional<QByteArray> record =
                foundation::FileOperation::readWholeFile(i_sMyFullPath);
            return record && record == foundation::FileOperation::readWholeFile(logCopy);
        };
        // After a save the copy is made without comparing; otherwise both files are read and a
        // copy follows only when their bytes differ.
        if ((!asStored || !sameCopy())
            && !foundation::FileOperation::copyFileRetry(i_sMyFullPath, logCopy))
            throw std::runtime_error("version record not copied into the log folder");
        result = true;
    } catch (...) {
        result = propVersionHandleCurrent();
    }
    return result;
}

bool PropVersion::setWindowsVersions()
{
    bool result = false;
    try {
        RegistryAccess *registry = RegistryAccess::getInstance();
        if (!registry)
            throw std::runtime_error("no registry access");
        const int root = RegistryAccess::HKEY_LOCAL_MACHINE;
        set(QString::fromLatin1(KEY_WIN_PRODUCT_NAME),
            registry->getSzEntry(root, c_sWindowsKey, QStringLiteral("ProductName")));
        // A version the registry does not hold as a number is reported and left out, so the
        // other values are still recorded.
        try {
            set(QString::fromLatin1(KEY_WIN_VERSION),
                versionNumber(
                    registry->getSzEntry(root, c_sWindowsKey, QStringLiteral("CurrentVersion"))));
        } catch (...) {
            propVersionHandleCurrent();
        }
        const QString subVersion =
            registry->getSzEntry(root, c_sWindowsKey, QStringLiteral("SubVersionNumber"));
        // An empty answer leaves the table's entry as it was.
        if (!subVersion.isEmpty())
            set(QString::fromLatin1(KEY_WIN_SUB_VERSION), subVersion);
        // Windows holds this value only when a service pack is installed, so it is probed first.
        // isWindowsXpSp2orLater tests for the key for the same reason.
        if (registry->isExistEntry(root, c_sWindowsKey, QStringLiteral("CSDVersion"))) {
            set(QString::fromLatin1(KEY_WIN_SERVICE_PACK),
                parseServicePack(
                    registry->getSzEntry(root, c_sWindowsKey, QStringLiteral("CSDVersion"))));
        }
        result = true;
    } catch (...) {
        result = propVersionHandleCurrent();
    }
    return result;
}

// "Service Pack 2" has blanks at 7 and 12, so the rest is "2" and the result 2; "Service Pack 3,
// v.1" stops at the comma and gives 3. A text with fewer than two blanks gives 0.
int PropVersion::parseServicePack(const QString &csdVersion)
{
    // MessageFormat.parse: each argument runs up to the next blank; the last is a number
    // parsed from the start of the rest, which needs at least one digit.
    const int first = csdVersion.indexOf(QLatin1Char(' '));
    if (first < 0)
        return 0;
    const int second = csdVersion.indexOf(QLatin1Char(' '), first + 1);
    if (second < 0)
        return 0;
    const QString rest = csdVersion.mid(second + 1);
    int end = 0;
    const bool negative = rest.startsWith(QLatin1Char('-'));
    if (negative)
        end = 1;
    const int digits = end;
    // isDigit also accepts the decimal digits of other scripts, so the limit of 128 keeps the scan
    // to ASCII.
    while (end < rest.size() && rest.at(end).isDigit() && rest.at(end).unicode() < 128)
        ++end;
    // No digit was passed, as with "-" or "RC".
    if (end == digits)
        return 0;
    bool ok = false;
    const int value = rest.left(end).toInt(&ok);
    // A run of digits too large for int, such as 99999999999, makes toInt fail and counts as 0.
    return ok ? value : 0;
}

bool PropVersion::setPcMaclanVersions()
{
    bool result = false;
    try {
        // The skip list is empty, so every executable and library in this folder is recorded.
        result = _recordFolder(foundation::PcMaclanControler::getInstance().getRootDirectory(),
                               QStringList());
    } catch (...) {
        result = propVersionHandleCurrent();
    }
    return result;
}

QStringList PropVersion::getDriverFiles()
{
    const struct {
        QString folder;
        const char *name;
    } files[] = {
        // The port-monitor libraries.
        {XmlEnv::getSystem32Directory_(), "DovMon.dll"},
        {XmlEnv::getSystem32Directory_(), "DovMonUi.dll"},
        {XmlEnv::getSystem32Directory_(), "VexRipMon.dll"},
        // The USB 2.0 and IEEE 1394 printer drivers.
        {XmlEnv::getDriversDirectory_(), "prnusb2d.sys"},
        {XmlEnv::getDriversDirectory_(), "prnusb2s.sys"},
        {XmlEnv::getDriversDirectory_(), "PrnFwp.sys"},
        // The PostScript driver.
        {XmlEnv::getSpoolDriverDirectory_(), "PSCRIPT5.dll"},
        {XmlEnv::getSpoolDriverDirectory_(), "PS5UI.dll"},
    };
    QStringList paths;
    for (const auto &file : files) {
        // While Windows reports no folder the names would be looked up where Kelp runs.
        if (!file.folder.isEmpty())
            paths.append(file.folder + QString::fromLatin1(file.name));
    }
    return paths;
}

bool PropVersion::setDriverVersions()
{
    bool result = false;
    try {
        for (const QString &path : getDriverFiles()) {
            foundation::BOOLEAN exists;
            // Both the call's result and the flag it fills must be true. The key is the
            // upper-cased file name without its folder, so DovMon.dll is stored as DOVMON.DLL.
            if (foundation::FileOperation::isExist(
                    path, exists, foundation::SimpleExceptionHandler::getInstance()) &&
                exists.booleanValue())
                set(QFileInfo(path).fileName().toUpper(), _fileVersion(path));
        }
        result = true;
    } catch (...) {
        result = propVersionHandleCurrent();
    }
    return result;
}

bool PropVersion::setBinVersions()
{
    bool result = false;
    try {
        // setAppVersion stores the first two from the caller's text, and a file version read from
        // disk would overwrite them. Entries must be upper case, because _recordFolder compares
        // upper-cased names.
        const QStringList skipped = {QString::fromLatin1(KEY_RIP_EXE),
                                     QString::fromLatin1(KEY_KELP_EXE),
                                     QStringLiteral("HIDERUN.EXE")};
        const QString bin = env().queryBinDir_();
        result = _recordFolder(bin, skipped);
        // The scan stands before && result, so the printers folder is recorded even when the scan
        // of bin has failed.
        if (foundation::AppStat::getInstance().getCore() == 1)
            result = _recordFolder(bin + QStringLiteral("printers"), skipped) && result;
    } catch (...) {
        result = propVersionHandleCurrent();
    }
    return result;
}

// Covers files directly in the folder and does not enter subfolders. A readable folder without
// matches still gives true; false means nothing was set. Keys carry no folder, so a file of the
// same name recorded later replaces the earlier version.
bool PropVersion::_recordFolder(const QString &folder, const QStringList &skipped)
{
    const QDir dir(folder);
    // QDir reads an empty path as the current directory, so the empty name needs its own test.
    if (folder.isEmpty() || !dir.exists() || !dir.isReadable())
        return false;
    // Hidden and system files are listed only when their flags are given.
    const QStringList names = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &name : names) {
        const QString upper = name.toUpper();
        // The last dot decides: "A.B.DLL" gives "dll", while a name without a dot gives an empty
        // extension and is passed over.
        const int dot = upper.lastIndexOf(QLatin1Char('.'));
        const QString extension = dot < 0 ? QString() : upper.mid(dot + 1).toLower();
        if (extension != QLatin1String("exe") && extension != QLatin1String("dll"))
            continue;
        if (skipped.contains(upper))
            continue;
        set(upper, _fileVersion(dir.filePath(name)));
    }
    return true;
}

QString PropVersion::_fileVersion(const QString &path)
{
    foundation::INTEGER v1, v2, v3, v4;
    // A file without version information gets an empty text, so its key still shows that it was
    // found.
    if (foundation::NativeFileIo::getInstance().getVersionInfo(path, v1, v2, v3, v4) != 0)
        return QStringLiteral("");
    return QStringLiteral("%1.%2.%3.%4")
        .arg(v1.intValue())
        .arg(v2.intValue())
        .arg(v3.intValue())
        .arg(v4.intValue());
}

// The result says whether the version changed, not whether the call worked. With "2.1" stored and
// "2.3" given, it keeps 2.1 as last and 2.3 as current and returns true; a bad text returns false.
bool PropVersion::setAppVersion(const QString &version)
{
    bool result = false;
    try {
        // Has to be read before the new version is stored under the same key.
        const QString stored = getString(QString::fromLatin1(KEY_RIP_EXE));
        float last = 0.0f;
        if (!stored.isEmpty()) {
            // A damaged record must not stop every later start from recording its version, so
            // it counts as no version found before.
            try {
                last = versionNumber(stored);
            } catch (...) {
                propVersionHandleCurrent();
            }
        }
        i_vlLastVer = last;
        // The program's own version is checked before anything is stored, so a bad text never
        // replaces a good record.
        const float current = versionNumber(version);
        set(QString::fromLatin1(KEY_RIP_EXE), version);
        set(QString::fromLatin1(KEY_KELP_EXE), version);
        i_vlCurVer = current;
        result = i_vlLastVer != i_vlCurVer;
    } catch (...) {
        propVersionHandleCurrent();
        // With both at zero, isUpgraded answers false and isFirstStartup true.
        i_vlLastVer = 0.0f;
        i_vlCurVer = 0.0f;
        result = false;
    }
    return result;
}

bool PropVersion::isWindowsXpSp2orLater() const
{
    const float version = getFloat(QString::fromLatin1(KEY_WIN_VERSION));
    if (version > 5.1f)
        return true;
    // Version 5.1 is Windows XP, which needs service pack 2 or higher; later versions such as 5.2
    // or 6.1 have already passed. The exact comparison relies on getFloat giving the float nearest
    // to 5.1.
    return version == 5.1f && containsKey(QString::fromLatin1(KEY_WIN_SERVICE_PACK)) &&
           getInteger(QString::fromLatin1(KEY_WIN_SERVICE_PACK)) >= 2;
}

bool PropVersion::isUpgraded() const
{
    // Zero stands for no earlier version and is ruled out, so a first start is no upgrade. Going
    // from 2.1 to 2.3 is one; the same or a lower version is not.
    return i_vlLastVer != 0.0f && i_vlLastVer < i_vlCurVer;
}

bool PropVersion::isFirstStartup() const
{
    return i_vlLastVer == 0.0f;
}

QString PropVersion::getProductName() const
{
    return getString(QString::fromLatin1(KEY_PRODUCT));
}

float PropVersion::getLastAppVersion() const
{
    return i_vlLastVer;
}

float PropVersion::getCurrentAppVersion() const
{
    return i_vlCurVer;
}

QString PropVersion::getAppVersionString() const
{
    // Uses KEY_VERSION, whose default is an empty text, and not the keys that setAppVersion
    // writes.
    return QStringLiteral("v") + getString(QString::fromLatin1(KEY_VERSION));
}

float PropVersion::getAppVersion() const
{
    // Comes from the table, so before setAppVersion has run it is the recorded version;
    // getCurrentAppVersion gives the float kept by that call.
    return getFloat(QString::fromLatin1(KEY_KELP_EXE));
}

} // namespace kelp::settings
