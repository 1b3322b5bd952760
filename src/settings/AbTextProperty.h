// Base of every text settings file: the key table, its sorted file with a ".bak" copy beside it,
// the write that is read back and compared, recovery from the backup, the "_VERSION" key with its
// upgrade hook and defaults that only fill missing keys. Owned by its settings singleton or by
// the dialog editing a clone; loads and saves run on the calling thread (mostly the GUI thread).
#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QString>

#include <memory>
#include <optional>

namespace kelp::foundation {
class BOOLEAN;
}

namespace kelp::settings {

class SortedProperties;

class AbTextProperty {
public:
    static constexpr const char *VERSION = "_VERSION";
    static constexpr const char *BACK_EXTENSION = "bak";
    static constexpr const char *FILE_EXTENSION = "properties";

    virtual ~AbTextProperty();

    // Same object, or same class with the same keys and equal values.
    virtual bool equals(const AbTextProperty *other) const;
    // A copy with its own key table, for dialogs that edit a copy and commit it later.
    virtual std::unique_ptr<AbTextProperty> clone() const = 0;
    virtual void setDefaults();

    virtual void set(const QString &key, bool value);
    virtual void set(const QString &key, const QDateTime &value);
    virtual void set(const QString &key, const QString &value);
    virtual void set(const QString &key, qint64 value);
    virtual void set(const QString &key, int value);
    virtual void set(const QString &key, float value);
    virtual void set(const QString &key, double value);
    // Keeps a string literal from choosing the boolean overload.
    void set(const QString &key, const char *value) { set(key, QString::fromUtf8(value)); }

    [[nodiscard]] virtual bool saveProperty();
    virtual bool removeBackup();
    virtual void remove(const QString &key);
    virtual bool loadProperty();
    virtual bool isExistProperty(foundation::BOOLEAN &exists);
    // The value, or a null text when the key is missing.
    virtual QString getString(const QString &key) const;
    virtual SortedProperties &getProperty() const;
    virtual QString getPath() const;
    // Missing or unparsable values go to the simple exception handler and give 0 (null date).
    virtual qint64 getLong(const QString &key) const;
    virtual int getInteger(const QString &key) const;
    virtual float getFloat(const QString &key) const;
    virtual double getDouble(const QString &key) const;
    virtual QDateTime getDate(const QString &key) const;
    // true exactly when the value is "true" in any case mix.
    virtual bool getBoolean(const QString &key) const;
    virtual QString getBakPath() const;
    // Makes target share this object's key table, header and path; its version stays.
    // Throws std::logic_error "BUG(Null copy)" / "BUG(Different copy)".
    virtual void copy(AbTextProperty *target) const;
    virtual bool containsKey(const QString &key) const;
    virtual void clear();
    virtual bool backupProperty();
    // Whether the last load took the table from the file as stored (see i_bLoadedAsStored).
    bool isLoadedAsStored() const { return i_bLoadedAsStored; }

    // The text form of dates in these files (local time, to the second).
    static QString formatDate(const QDateTime &value);

protected:
    AbTextProperty();
    // A deep copy: the clone gets its own key table.
    AbTextProperty(const AbTextProperty &other);
    AbTextProperty &operator=(const AbTextProperty &) = delete;

    // The upgrade hook: overrides run their steps, then call the base, which fills defaults.
    virtual void _versionChange(const QString &storedVersion, const QString &classVersion);
    virtual int _size() const;
    // Sets "_VERSION" to the class version; overrides then fill only the keys that are missing.
    virtual void _setDefaults();
    virtual bool _saveProperty(const QString &path);
    virtual bool _saveProperty();
    // Copies the backup of path over path; false when there is no backup or the copy failed.
    virtual bool _recoverProperty(const QString &path);
    // A file that did not read back as written must not stay: the last good copy comes back,
    // or the new file goes when there was none. Always ends in an abnormal return.
    [[noreturn]] void _dropUnverifiedWrite(const QString &path);
    // Whether the file at path reads completely: readable, holding "_VERSION" and ending with a
    // line end like every file this program writes.
    static bool _isComplete(const QString &path);
    static bool _isCompleteText(const QByteArray &bytes);
    // Whether the file at path is damage its complete backup can mend: it stops without a line
    // end, or it is a shorter start of the backup. unchanged (when given) receives the file's
    // bytes when they are the backup's, byte for byte.
    static bool _isCutShort(const QString &path, std::optional<QByteArray> *unchanged = nullptr);
    virtual bool _loadProperty(const QString &path);
    virtual bool _loadProperty();
    // Restores the file from its backup when only the backup exists; exists receives whether a
    // file (or backup) was there.
    virtual bool _isExistProperty(foundation::BOOLEAN &exists);
    virtual bool _isExistBackup(foundation::BOOLEAN &exists);
    virtual QString _getBakPath() const;
    // A class-specific check of a file just read: append the complaint to reason and answer
    // false to reject the file.
    virtual bool _checkLoadConcrete(QString &reason);
    virtual bool _backupProperty(const QString &path);
    virtual bool _backupProperty();
    // Runs between the write of a save and its read-back; the place where another writer can
    // get in. Test subclasses use it to play that writer.
    virtual void _afterWrite(const QString &path);

    // Whether a stored version, read as a number, is below version (upgrade steps). Throws
    // std::invalid_argument when the stored text is no number.
    static bool _isVersionBelow(const QString &storedVersion, double version);
    static QString _bakPathOf(const QString &path);

    std::shared_ptr<SortedProperties> i_propThis;
    // Whether the last load took the table from the file as stored, byte for byte the same as
    // its backup, with nothing restored, rewritten or defaulted.
    bool i_bLoadedAsStored = false;
    // The table as this object last found it on the disk at its own path: saved and synced by
    // it, or loaded as stored. A save of the same table finds nothing to write.
    std::shared_ptr<const SortedProperties> i_propStored;
    QString i_sHeader;
    QString i_sPropVersion;
    QString i_sMyFullPath;

private:
    // Reads the file at path and merges it into table; throws when it cannot be read.
    static void _readInto(const QString &path, SortedProperties &table);
    void _writeTo(const QString &path) const;
    // Whether a save to path would write what the file and its backup already hold, both on the
    // disk: the table is the one last stored there and both still read as it, byte for byte.
    bool _isStoredAlready(const QString &path) const;
    // Copies source to target, telling the operator (and the log) when the copy failed.
    static bool _copyReported(const QString &source, const QString &target);
    // The read of a load with its retry question; false when it gave up. unreadable tells
    // whether the last failure was a file that could not be opened or read (not a malformed
    // one), declined whether the operator answered no to the question.
    // bytes, when given, are the file's content read just before: the first attempt parses them
    // instead of reading the file again.
    bool _readWithRetry(const QString &path, bool &unreadable, bool &declined,
                        const QByteArray *bytes = nullptr);
};

} // namespace kelp::settings
