/*
 * Brings up a logger's settings and answers its queries from the key table. The constructor
 * records name, header and version without touching the disk; _initialize() builds the path and
 * loads the file, or fills the defaults and saves them. The getters look their key up on each
 * call, so a later change to the table shows at once.
 */
#include "settings/AbPropLog.h"

#include "settings/PropertyLoading.h"

#include "foundation/values/BOOLEAN.h"
#include "foundation/logging/IfAppEnv.h"
#include "foundation/logging/SimpleExceptionHandler.h"

#include <exception>
#include <stdexcept>

namespace kelp::settings {

// The struct is copied but its two strings stay bare pointers, which must outlive this object and
// its copies.
AbPropLog::AbPropLog(const QString &fileName, const QString &header, const Defaults &defaults)
    : i_sFileName(fileName), i_oDefaults(defaults)
{
    i_sPropVersion = QString::fromLatin1(MY_VERSION);
    i_sHeader = header;
}

void AbPropLog::_initialize()
{
    try {
        i_sMyFullPath = PropertyLoading::envDir_() + i_sFileName;
        foundation::BOOLEAN exists;
        // False means the check itself failed, not that the file is absent. Throwing keeps the
        // defaults from being written over a file that may be there.
        if (!isExistProperty(exists))
            throw std::runtime_error("cannot tell whether the log settings exist");
        if (exists.booleanValue()) {
            loadProperty();
        } else {
            _setDefaults();
            // A first write that fails has told the operator; the defaults stay in memory and the
            // next save writes them.
            (void)saveProperty();
        }
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
        // The logger must still start, so it gets the defaults.
        _setDefaults();
    }
}

// Without an application environment the bare file name comes back. Nothing is put between folder
// and name, so the folder has to end in a separator.
QString AbPropLog::getLogfilePath() const
{
    const foundation::IfAppEnv *env = foundation::IfAppEnv::get();
    const QString name = getString(QString::fromLatin1(KEY_FILE_NAME));
    return env ? env->queryAppLogDir_() + name : name;
}

bool AbPropLog::isConsoleOutput() const
{
    return getBoolean(QString::fromLatin1(KEY_CONSOLE_OUTPUT));
}

bool AbPropLog::isFileOutput() const
{
    return getBoolean(QString::fromLatin1(KEY_FILE_OUTPUT));
}

int AbPropLog::getFileSize() const
{
    return getInteger(QString::fromLatin1(KEY_FILE_SIZE));
}

int AbPropLog::getFileCount() const
{
    return getInteger(QString::fromLatin1(KEY_FILE_COUNT));
}

QString AbPropLog::getLevel() const
{
    return getString(QString::fromLatin1(KEY_LEVEL));
}

void AbPropLog::_setDefaults()
{
    AbTextProperty::_setDefaults();
    PropertyLoading::fill(*this, KEY_CONSOLE_OUTPUT, i_oDefaults.bConsoleOutput);
    PropertyLoading::fill(*this, KEY_FILE_OUTPUT, i_oDefaults.bFileOutput);
    PropertyLoading::fill(*this, KEY_FILE_SIZE, i_oDefaults.iFileSize);
    PropertyLoading::fill(*this, KEY_FILE_COUNT, i_oDefaults.iFileCount);
    PropertyLoading::fill(*this, KEY_LEVEL, i_oDefaults.sLevel);
    if (i_oDefaults.sFileName)
        PropertyLoading::fill(*this, KEY_FILE_NAME, i_oDefaults.sFileName);
}

// Steps run oldest first and are not exclusive: a file at 1.01 takes both, one at 1.02 just the
// second.
void AbPropLog::_versionChange(const QString &storedVersion, const QString &classVersion)
{
    if (_isVersionBelow(storedVersion, 1.02))
        _upTo_1_02();
    if (_isVersionBelow(storedVersion, 1.03))
        _upTo_1_03();
    AbTextProperty::_versionChange(storedVersion, classVersion);
}

// Replaces the stored level instead of filling a gap, so an older file's own choice is lost.
void AbPropLog::_upTo_1_02()
{
    set(QString::fromLatin1(KEY_LEVEL), QStringLiteral("INFO"));
}

void AbPropLog::_upTo_1_03() {}

} // namespace kelp::settings
