/*
 * Keeps the installed profiles of one kind in memory and mirrors them in a cache file, so that a
 * start creates only the profiles the cache lacks. _construct drives it: load the cache, ask the
 * database which codes are installed, create missing profiles, drop stale ones, save if something
 * changed, then build the name map. Until it has run, lookups find nothing. Three members hold the
 * state, each with its own lock: profiles by code, codes by name, and the set of installed codes.
 * Public lookups read these members, while the file checks go to disk.
 */
#include "settings/AbProfileControler.h"

#include "settings/Bean.h"
#include "settings/BeanClass.h"
#include "settings/DbRecords.h"
#include "settings/ProfileCache.h"
#include "settings/ProfileUtil.h"
#include "settings/XmlEnv.h"
#include "settings/XmlExceptionHandler.h"

#include "foundation/values/BOOLEAN.h"
#include "foundation/lang/ExceptionUtil.h"
#include "foundation/files/FileOperation.h"
#include "foundation/values/INTEGER.h"
#include "foundation/native/ProfileDbAccess.h"
#include "foundation/logging/ProfileLiteral.h"
#include "foundation/logging/SimpleExceptionHandler.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>

#include <stdexcept>

namespace kelp::settings {

using foundation::ExceptionUtil;
using foundation::SimpleExceptionHandler;

namespace {

constexpr int SUCCESS = foundation::AbRipNativeParent::NATIVE_SUCCESS;

// Empty without an XmlEnv. queryCachePath then yields the bare cache file name, and _saveCache
// refuses to write.
QString cacheDir_()
{
    const XmlEnv *env = XmlEnv::getInstance();
    return env ? env->queryProfileCacheDir_() : QString();
}

// Modification time in ms, none when it cannot be read.
std::optional<qint64> modified(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return std::nullopt;
    const QDateTime at = info.lastModified();
    if (!at.isValid())
        return std::nullopt;
    return at.toMSecsSinceEpoch();
}

} // namespace

// Without an XmlEnv the database path stays empty, which _loadCache treats like a missing
// reference database.
AbProfileControler::AbProfileControler() : i_procDb(&foundation::ProfileDbAccess::getInstance())
{
    if (const XmlEnv *env = XmlEnv::getInstance())
        i_sDbPath = env->queryProfileDir_()
            + QString::fromLatin1(foundation::ProfileLiteral::FNAME_PROFILE_DB);
}

AbProfileControler::~AbProfileControler() = default;

QString AbProfileControler::queryCachePath() const
{
    return cacheDir_() + _getCacheFileName();
}

// Turns an exception from _removeCache into false after handing it to the handler, so callers need
// no try block.
bool AbProfileControler::removeCache()
{
    bool result = false;
    try {
        result = _removeCache();
    } catch (...) {
        result = false;
        SimpleExceptionHandler::handleCurrent();
    }
    return result;
}

// Answers from the name map, whereas the overload taking a code asks the set of installed codes.
// While _construct runs, a code can already count as installed before its name is known here.
bool AbProfileControler::isProfileInstalled(const QString &name) const
{
    if (name.isEmpty())
        return false;
    std::scoped_lock guard(i_oKeyLock);
    return i_keyProf_m.count(name) != 0;
}

bool AbProfileControler::isProfileInstalled(std::optional<int> code) const
{
    return _isProfileInstalled(code);
}

bool AbProfileControler::_isProfileInstalled(std::optional<int> code) const
{
    if (!code)
        return false;
    std::scoped_lock guard(i_oInstalledLock);
    return i_cdInstalled_s.count(*code) != 0;
}

bool AbProfileControler::isProfileExist(const QString &name) const
{
    bool result = false;
    try {
        // The name is checked before it becomes part of a path. A refusal leaves through an
        // exception, so the caller gets false, just as for a file that is absent or cannot be
        // checked.
        if (!ProfileUtil::isSingleFileName(name))
            ExceptionUtil::abnormalReturn(QStringLiteral("not a file name: ") + name);
        foundation::BOOLEAN exists;
        if (!foundation::FileOperation::isExist(getProfilePath(name), exists,
                                                SimpleExceptionHandler::getInstance()))
            ExceptionUtil::abnormalReturn(getProfilePath(name));
        result = exists.booleanValue();
    } catch (...) {
        result = false;
        SimpleExceptionHandler::handleCurrent();
    }
    return result;
}

bool AbProfileControler::isProfileExist(std::optional<int> code) const
{
    // An empty code counts as not installed, so this test also guards the dereference below.
    if (!_isProfileInstalled(code))
        return false;
    return _isProfileExist(*code);
}

QString AbProfileControler::getProfilePath(const QString &name) const
{
    return _getProfilePath(name);
}

QString AbProfileControler::_getProfilePath(const QString &name) const
{
    return i_sDirProf + QLatin1Char('/') + name;
}

// The list is a snapshot taken under the lock and can be walked while the map changes. The beans
// themselves are shared with the map, not copied.
QList<std::shared_ptr<const Bean>> AbProfileControler::getProfileIterator() const
{
    QList<std::shared_ptr<const Bean>> profiles;
    std::scoped_lock guard(i_oProfLock);
    for (const auto &entry : i_propProf_m)
        profiles.append(entry.second);
    return profiles;
}

std::optional<int> AbProfileControler::getProfileCode(const QString &name) const
{
    return _getProfileCode(name);
}

std::optional<int> AbProfileControler::_getProfileCode(const QString &name) const
{
    if (name.isEmpty())
        return std::nullopt;
    std::scoped_lock guard(i_oKeyLock);
    const auto found = i_keyProf_m.find(name);
    if (found == i_keyProf_m.end())
        return std::nullopt;
    return found->second;
}

QList<int> AbProfileControler::getKeyIterator() const
{
    QList<int> codes;
    std::scoped_lock guard(i_oProfLock);
    for (const auto &entry : i_propProf_m)
        codes.append(entry.first);
    return codes;
}

// Counts the codes the database reported, not the profiles held in i_propProf_m.
int AbProfileControler::getInstallCount() const
{
    std::scoped_lock guard(i_oInstalledLock);
    return int(i_cdInstalled_s.size());
}

// The lock covers only the lookup. The returned pointer keeps the bean alive even if _construct
// later erases its entry, but gives no protection for changes to the bean.
std::shared_ptr<Bean> AbProfileControler::_getProfile(std::optional<int> code) const
{
    if (!code)
        return nullptr;
    std::scoped_lock guard(i_oProfLock);
    const auto found = i_propProf_m.find(*code);
    return found == i_propProf_m.end() ? nullptr : found->second;
}

void AbProfileControler::_putName(const QString &name, int code)
{
    if (name.isNull())
        return;
    std::scoped_lock guard(i_oKeyLock);
    // A later equal name (ignoring case) replaces the earlier one, key and all.
    i_keyProf_m.erase(name);
    // emplace leaves an existing entry untouched, so without the erase the first name would win.
    // With "Gloss" stored for 3, adding "GLOSS" for 7 leaves the single entry "GLOSS" for 7.
    i_keyProf_m.emplace(name, code);
}

// A cache that does not exist counts as removed and gives true; false means the check or the
// deletion failed.
bool AbProfileControler::_removeCache()
{
    const QString path = queryCachePath();
    foundation::BOOLEAN exists;
    if (!foundation::FileOperation::isExist(path, exists, SimpleExceptionHandler::getInstance()))
        return false;
    if (!exists.booleanValue())
        return true;
    return foundation::FileOperation::removePathsRetry(path,
                                                       SimpleExceptionHandler::getInstance());
}

bool AbProfileControler::_loadCache()
{
    const QString path = queryCachePath();
    if (!QFileInfo::exists(path))
        return false;

    const XmlEnv *env = XmlEnv::getInstance();
    const QString backupDb = env ? env->queryProfileDir_()
            + QString::fromLatin1(foundation::ProfileLiteral::FNAME_PROFILE_DB_BAK)
                                 : QString();
    // The cache is measured against the backup database when that file exists, otherwise against
    // the live one.
    const QString reference = !backupDb.isEmpty() && QFileInfo::exists(backupDb) ? backupDb
                                                                                : i_sDbPath;
    // Equal times count as current, and so does a missing reference database.
    const std::optional<qint64> cacheTime = modified(path);
    const std::optional<qint64> referenceTime = modified(reference);
    // With a reference time of 2000, a cache of 1999 is deleted and one of 2000 is kept. A cache
    // whose own time cannot be read is deleted as well.
    if (!cacheTime || (referenceTime && *referenceTime > *cacheTime)) {
        _removeCache();
        return false;
    }

    XmlExceptionHandler &xml = XmlExceptionHandler::getInstance();
    std::optional<ProfileMap> decoded;
    {
        // Held from clearException to the getException check, so that others using this path's
        // lock cannot mix their errors with those of this read.
        std::scoped_lock lock(xml.getXmlLock(path));
        xml.clearException();
        try {
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                throw std::runtime_error((QStringLiteral("cannot open ") + path).toStdString());
            // A larger file is no cache this program wrote: it is not read, and is made again.
            if (file.size() > ProfileCache::profileCacheClass().getMostFileBytes())
                throw std::runtime_error(
                    (path + QStringLiteral(" is larger than any sound cache")).toStdString());
            QString error;
            QStringList warnings;
            decoded = ProfileCache::decode(file.readAll(), error, warnings);
            for (const QString &warning : warnings)
                xml.exceptionThrown(std::make_exception_ptr(
                    XmlExceptionHandler::MethodNotFound(warning.toStdString())));
            if (!decoded)
                throw std::runtime_error((path + QStringLiteral(": ") + error).toStdString());
            // Every entry is checked before one is adopted: a single null or foreign profile
            // rejects the whole cache.
            for (const auto &[code, profile] : *decoded) {
                if (!profile || !_isOwnProfile(*profile))
                    throw std::runtime_error(
                        (path + QStringLiteral(": not a profile of this kind")).toStdString());
            }
        } catch (...) {
            xml.exceptionThrown(std::current_exception());
            decoded.reset();
        }
        // Errors can reach the handler without a throw in this block, so its state is asked as
        // well.
        if (xml.getException())
            decoded.reset();
    }
    if (!decoded) {
        _removeCache();
        return false;
    }
    // Reached only with a fully accepted cache, so a rejected one leaves the map as it was.
    // _adoptCachedProfile runs with i_oProfLock held.
    std::scoped_lock guard(i_oProfLock);
    for (const auto &[code, profile] : *decoded) {
        _adoptCachedProfile(*profile);
        i_propProf_m[code] = profile;
    }
    return true;
}

bool AbProfileControler::_saveCache()
{
    bool result = false;
    try {
        ProfileMap copy;
        {
            // Only the map of pointers is copied under the lock; encoding and disk access then run
            // without blocking lookups.
            std::scoped_lock guard(i_oProfLock);
            copy = i_propProf_m;
        }
        const QString folder = cacheDir_();
        if (folder.isEmpty() || !QDir().mkpath(folder))
            ExceptionUtil::abnormalReturn(QStringLiteral("cannot create ") + folder);
        XmlExceptionHandler &xml = XmlExceptionHandler::getInstance();
        const QString path = queryCachePath();
        std::scoped_lock lock(xml.getXmlLock(path));
        xml.clearException();
        try {
            const QByteArray bytes = ProfileCache::encode(copy);
            // Written whole or not at all, so a reader never meets half a cache.
            QSaveFile file(path);
            // A short write counts as a failure. Unless commit succeeds, QSaveFile discards its
            // temporary file and the previous cache stays in place.
            if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()
                || !file.commit())
                throw std::runtime_error((QStringLiteral("cannot write ") + path).toStdString());
        } catch (...) {
            xml.exceptionThrown(std::current_exception());
        }
        result = !xml.getException();
    } catch (...) {
        result = false;
        SimpleExceptionHandler::handleCurrent();
    }
    return result;
}

// Brings profiles and database into step. With 1, 2 and 3 cached and 2, 3 and 4 installed, 2 and 3
// are reused, 4 is created, 1 is erased and the cache is saved. A failed database query or an
// exception ends in abortOnNativeFailure.
void AbProfileControler::_construct()
{
    try {
        _loadCache();

        foundation::INTEGER count;
        if (_queryInstalledCount(count) != SUCCESS) {
            ProfileUtil::abortOnNativeFailure();
            return;
        }
        if (count.intValue() <= 0)
            return;

        DbRecords rows;
        if (_queryInstalledCodes(rows) != SUCCESS) {
            ProfileUtil::abortOnNativeFailure();
            return;
        }
        bool changed = false;
        const QString column = QString::fromLatin1(_getCodeColumn());
        for (int i = 0; i < rows.size(); ++i) {
            const int code = rows.getRecord(i).getInteger(column);
            {
                // The inner block releases i_oInstalledLock before _getProfile takes i_oProfLock,
                // so the two are not held together.
                std::scoped_lock guard(i_oInstalledLock);
                i_cdInstalled_s.insert(code);
            }
            if (_getProfile(code))
                continue;
            std::shared_ptr<Bean> profile = _createProfile(code);
            if (!profile)
                return;
            // Taken only after _createProfile has returned, so lookups are not blocked while a
            // profile is being made.
            std::scoped_lock guard(i_oProfLock);
            i_propProf_m[code] = std::move(profile);
            changed = true;
        }

        // getKeyIterator returns a copy of the codes, which makes erasing from the map inside the
        // loop safe. The loop must follow the one above, since it relies on the complete installed
        // set.
        for (const int code : getKeyIterator()) {
            if (_isProfileInstalled(code))
                continue;
            std::scoped_lock guard(i_oProfLock);
            i_propProf_m.erase(code);
            changed = true;
        }

        if (!_queryDefaultCode()) {
            ProfileUtil::abortOnNativeFailure();
            return;
        }
        // An unchanged set skips the write. The result of saving is ignored: the profiles in
        // memory are usable without a cache.
        if (changed)
            _saveCache();
        // Runs after additions and removals, so the names are built from the final set of
        // profiles.
        _buildProfileKeyMap();
        _afterKeyMap();
    } catch (...) {
        SimpleExceptionHandler::handleCurrent();
        ProfileUtil::abortOnNativeFailure();
    }
}

} // namespace kelp::settings
