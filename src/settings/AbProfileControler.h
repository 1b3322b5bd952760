// Base of the profile controllers: the installed profiles of one kind (for one printer model, or
// for the whole system) by code and by name, the installed codes, the profile folder and the
// XML cache in "Profile/Cache" that spares the database reads of known profiles at the next
// start. Built completely by the leaf class's constructor on the creating thread; afterwards
// only read, from any thread (each collection under its own lock).
#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>

namespace kelp::foundation {
class INTEGER;
class ProfileDbAccess;
}

namespace kelp::settings {

class Bean;
class DbRecords;

class AbProfileControler {
public:
    struct CaseInsensitiveLess {
        bool operator()(const QString &a, const QString &b) const
        {
            return a.compare(b, Qt::CaseInsensitive) < 0;
        }
    };

    virtual ~AbProfileControler();
    AbProfileControler(const AbProfileControler &) = delete;
    AbProfileControler &operator=(const AbProfileControler &) = delete;

    // Deletes this controller's cache file when there is one (retrying removal); true when
    // none is left. Failures go to the central handler and answer false.
    virtual bool removeCache();
    // False for an empty name; else whether the name (any letter case) is known.
    virtual bool isProfileInstalled(const QString &name) const;
    // Whether the database reported the code as installed.
    virtual bool isProfileInstalled(std::optional<int> code) const;
    // Whether the profile file of that name is in the profile folder (one check; false on any
    // failure, and for a name that is not a single file name).
    virtual bool isProfileExist(const QString &name) const;
    // False for a code not installed; else the database's installed check (a failed check
    // shows "EJ0_PRF000_NATIVE" and runs the abort sequence).
    virtual bool isProfileExist(std::optional<int> code) const;
    // The profile folder, a separator and the name.
    virtual QString getProfilePath(const QString &name) const;
    // The record's profile name, or "" when the code has no record.
    virtual QString getProfileName(std::optional<int> code) const = 0;
    // The profiles in ascending code order (a snapshot).
    virtual QList<std::shared_ptr<const Bean>> getProfileIterator() const;
    // The code of the name (any letter case); none for an empty or unknown name.
    virtual std::optional<int> getProfileCode(const QString &name) const;
    // The profile codes in ascending order (a snapshot).
    virtual QList<int> getKeyIterator() const;
    virtual int getInstallCount() const;

    // Where this controller's cache is: the cache folder and _getCacheFileName().
    QString queryCachePath() const;

protected:
    using ProfileMap = std::map<int, std::shared_ptr<Bean>>;

    AbProfileControler();

    // Writes the profile map to the cache (creating the cache folder); false when it could not
    // be written, which leaves the controller usable.
    virtual bool _saveCache();
    virtual bool _removeCache();
    // Puts the entries of a current, readable cache into the profile map; a stale or unreadable
    // cache is deleted. True when entries were taken.
    virtual bool _loadCache();
    virtual bool _isProfileInstalled(std::optional<int> code) const;
    virtual bool _isProfileExist(int code) const = 0;
    virtual QString _getProfilePath(const QString &name) const;
    virtual std::optional<int> _getProfileCode(const QString &name) const;
    virtual QString _getCacheFileName() const = 0;
    virtual void _buildProfileKeyMap() = 0;

    // The steps of a kind's construction that differ; each query returns a native result code.
    virtual int _queryInstalledCount(foundation::INTEGER &count) = 0;
    virtual int _queryInstalledCodes(DbRecords &rows) = 0;
    virtual const char *_getCodeColumn() const = 0;
    // A profile read from the database; nullptr when that failed (already reported).
    virtual std::shared_ptr<Bean> _createProfile(int code) = 0;
    // Whether a cached profile is of this controller's kind (a foreign one discards the cache).
    virtual bool _isOwnProfile(const Bean &profile) const = 0;
    // Makes a profile taken from the cache ready for use (binds it to the printer's model).
    virtual void _adoptCachedProfile(Bean &) {}
    // Asks for the default code; false when that failed. Kinds without a default answer true.
    virtual bool _queryDefaultCode() { return true; }
    // After the name map (the colour controller reads its halftone groups here).
    virtual void _afterKeyMap() {}

    // The construction every leaf constructor runs last: cache, installed codes, new records,
    // dropped records, default code, cache rewrite when changed, name map. A failed query shows
    // "EJ0_PRF000_NATIVE" and runs the abort sequence, and the construction stops there.
    void _construct();

    std::shared_ptr<Bean> _getProfile(std::optional<int> code) const;
    void _putName(const QString &name, int code);

    foundation::ProfileDbAccess *i_procDb;
    mutable std::mutex i_oProfLock;
    ProfileMap i_propProf_m;
    mutable std::mutex i_oKeyLock;
    std::map<QString, int, CaseInsensitiveLess> i_keyProf_m;
    mutable std::mutex i_oInstalledLock;
    std::set<int> i_cdInstalled_s;
    QString i_sDirProf;
    QString i_sDbPath;
};

} // namespace kelp::settings
