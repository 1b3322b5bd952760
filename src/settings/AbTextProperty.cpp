#include "settings/AbTextProperty.h"

#include "settings/BackupCopy.h"
#include "settings/SortedProperties.h"

#include "foundation/values/BOOLEAN.h"
#include "foundation/files/DurableFile.h"
#include "foundation/lang/ExceptionUtil.h"
#include "foundation/files/FileOperation.h"
#include "foundation/logging/IfProductInfo.h"
#include "foundation/lang/JavaNumber.h"
#include "foundation/logging/MsgIssue.h"
#include "foundation/logging/MsgLocalizer.h"
#include "foundation/logging/SimpleExceptionHandler.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <cmath>
#include <limits>
#include <optional>
#include <utility>
#include <stdexcept>
#include <typeinfo>

namespace kelp::settings {

using foundation::BOOLEAN;
using foundation::ExceptionUtil;
using foundation::FileOperation;
using foundation::MsgIssue;
using foundation::MsgLocalizer;
using foundation::SimpleExceptionHandler;

namespace {

const QString kDateFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

foundation::AbExceptionHandler &handler()
{
    return SimpleExceptionHandler::getInstance();
}


QString abTextPropertyMessage(const char *key, const QString &argument)
{
    return MsgLocalizer::getFormatString(QString::fromLatin1(key), QVariantList{argument});
}

QString retryQuestion(const char *key, const QString &path)
{
    return MsgIssue::concat(abTextPropertyMessage(key, path),
                            MsgLocalizer::getString(QStringLiteral("CJ0_MSC001_RETRY")));
}

// Java's Long.parseLong: an optional sign and ASCII digits only, within the type's range.
std::optional<qint64> parseInteger(const QString &text, qint64 min, qint64 max)
{
    if (text.isEmpty())
        return std::nullopt;
    int index = 0;
    const bool negative = text.at(0) == QLatin1Char('-');
    if (negative || text.at(0) == QLatin1Char('+'))
        index = 1;
    if (index == text.size())
        return std::nullopt;
    for (int i = index; i < text.size(); ++i) {
        if (text.at(i) < QLatin1Char('0') || text.at(i) > QLatin1Char('9'))
            return std::nullopt;
    }
    bool ok = false;
    const qint64 value = text.toLongLong(&ok, 10);
    if (!ok || value < min || value > max)
        return std::nullopt;
    return value;
}

// A file that is there but could not be opened or read, as opposed to one read whole whose
// content is malformed.
class UnreadableTextFile : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Whether bytes end the way every file Kelp writes ends: with a line end.
bool textEndsWithLineEnd(const QByteArray &bytes)
{
    return bytes.endsWith('\n') || bytes.endsWith('\r');
}

// The bytes of path, or nothing when it cannot be opened or read.
std::optional<QByteArray> textFileBytes(const QString &path)
{
    return FileOperation::readWholeFile(path);
}

[[noreturn]] void unreadable(const QString &key, const QString &text, const char *type)
{
    throw std::invalid_argument(
        QStringLiteral("%1 \"%2\" is no %3").arg(key, text, QLatin1String(type)).toStdString());
}

} // namespace

AbTextProperty::AbTextProperty() : i_propThis(std::make_shared<SortedProperties>()) {}

AbTextProperty::AbTextProperty(const AbTextProperty &other)
    : i_propThis(std::make_shared<SortedProperties>(*other.i_propThis)),
      i_sHeader(other.i_sHeader),
      i_sPropVersion(other.i_sPropVersion),
      i_sMyFullPath(other.i_sMyFullPath)
{
}

AbTextProperty::~AbTextProperty() = default;

bool AbTextProperty::equals(const AbTextProperty *other) const
{
    if (other == this)
        return true;
    if (!other || typeid(*other) != typeid(*this))
        return false;
    bool result = false;
    try {
        result = i_propThis->equals(*other->i_propThis);
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
        result = false;
    }
    return result;
}

void AbTextProperty::setDefaults()
{
    _setDefaults();
}

void AbTextProperty::set(const QString &key, bool value)
{
    i_propThis->setProperty(key, value ? QStringLiteral("true") : QStringLiteral("false"));
}

void AbTextProperty::set(const QString &key, const QDateTime &value)
{
    i_propThis->setProperty(key, formatDate(value));
}

void AbTextProperty::set(const QString &key, const QString &value)
{
    i_propThis->setProperty(key, value);
}

void AbTextProperty::set(const QString &key, qint64 value)
{
    i_propThis->setProperty(key, QString::number(value));
}

void AbTextProperty::set(const QString &key, int value)
{
    i_propThis->setProperty(key, QString::number(value));
}

void AbTextProperty::set(const QString &key, float value)
{
    i_propThis->setProperty(key, foundation::JavaNumber::toString(value));
}

void AbTextProperty::set(const QString &key, double value)
{
    i_propThis->setProperty(key, foundation::JavaNumber::toString(value));
}

bool AbTextProperty::saveProperty()
{
    return _saveProperty();
}

bool AbTextProperty::removeBackup()
{
    return BackupCopy::removeCopy(_getBakPath());
}

void AbTextProperty::remove(const QString &key)
{
    i_propThis->remove(key);
}

bool AbTextProperty::loadProperty()
{
    return _loadProperty();
}

bool AbTextProperty::isExistProperty(BOOLEAN &exists)
{
    return _isExistProperty(exists);
}

QString AbTextProperty::getString(const QString &key) const
{
    return i_propThis->getProperty(key);
}

SortedProperties &AbTextProperty::getProperty() const
{
    return *i_propThis;
}

QString AbTextProperty::getPath() const
{
    return i_sMyFullPath;
}

qint64 AbTextProperty::getLong(const QString &key) const
{
    qint64 result = 0;
    try {
        const QString text = getString(key);
        const auto value = parseInteger(text, std::numeric_limits<qint64>::min(),
                                        std::numeric_limits<qint64>::max());
        if (!value)
            unreadable(key, text, "long");
        result = *value;
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
        result = 0;
    }
    return result;
}

int AbTextProperty::getInteger(const QString &key) const
{
    int result = 0;
    try {
        const QString text = getString(key);
        const auto value = parseInteger(text, std::numeric_limits<int>::min(),
                                        std::numeric_limits<int>::max());
        if (!value)
            unreadable(key, text, "integer");
        result = int(*value);
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
        result = 0;
    }
    return result;
}

float AbTextProperty::getFloat(const QString &key) const
{
    float result = 0.0f;
    try {
        const QString text = getString(key);
        const auto value = text.isNull() ? std::nullopt : foundation::JavaNumber::parseDouble(text);
        if (!value)
            unreadable(key, text, "float");
        result = float(*value);
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
        result = 0.0f;
    }
    return result;
}

double AbTextProperty::getDouble(const QString &key) const
{
    double result = 0.0;
    try {
        const QString text = getString(key);
        const auto value = text.isNull() ? std::nullopt : foundation::JavaNumber::parseDouble(text);
        if (!value)
            unreadable(key, text, "double");
        result = *value;
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
        result = 0.0;
    }
    return result;
}

QDateTime AbTextProperty::getDate(const QString &key) const
{
    QDateTime result;
    try {
        const QString text = getString(key);
        const QDateTime value = QDateTime::fromString(text, kDateFormat);
        if (text.isNull() || !value.isValid())
            unreadable(key, text, "date");
        result = value;
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
        result = QDateTime();
    }
    return result;
}

bool AbTextProperty::getBoolean(const QString &key) const
{
    return getString(key).compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

QString AbTextProperty::getBakPath() const
{
    return _getBakPath();
}

void AbTextProperty::copy(AbTextProperty *target) const
{
    if (target == this)
        return;
    if (!target)
        throw std::logic_error("BUG(Null copy)");
    if (typeid(*target) != typeid(*this))
        throw std::logic_error("BUG(Different copy)");
    target->i_propThis = i_propThis;
    target->i_sHeader = i_sHeader;
    target->i_sMyFullPath = i_sMyFullPath;
    target->i_propStored.reset();
}

bool AbTextProperty::containsKey(const QString &key) const
{
    return i_propThis->containsKey(key);
}

void AbTextProperty::clear()
{
    i_propThis->clear();
}

bool AbTextProperty::backupProperty()
{
    return _backupProperty();
}

QString AbTextProperty::formatDate(const QDateTime &value)
{
    return value.toLocalTime().toString(kDateFormat);
}

void AbTextProperty::_versionChange(const QString &, const QString &)
{
    _setDefaults();
}

int AbTextProperty::_size() const
{
    return i_propThis->size();
}

void AbTextProperty::_setDefaults()
{
    i_propThis->setProperty(QString::fromLatin1(VERSION), i_sPropVersion);
}

bool AbTextProperty::_saveProperty()
{
    return _saveProperty(i_sMyFullPath);
}

bool AbTextProperty::_saveProperty(const QString &path)
{
    bool result = false;
    try {
        if (path.isNull())
            ExceptionUtil::abnormalReturn(QStringLiteral("no path to save to"));
        // Saving the table the disk already holds would only wait for the disk again.
        if (_isStoredAlready(path))
            return true;
        i_propStored.reset();
        const QString parent = QFileInfo(path).absolutePath();
        if (!QFileInfo::exists(parent) && !FileOperation::makeDirsRetry(parent, handler()))
            ExceptionUtil::abnormalReturn(QStringLiteral("no folder ") + parent);
        foundation::DurableFile::removeLeftovers(path, _bakPathOf(path));
        if (!_backupProperty(path))
            ExceptionUtil::abnormalReturn(QStringLiteral("no backup of ") + path);
        for (;;) {
            try {
                // A file that is there but cannot be read may hold what the operator set: it is
                // not written over until it reads again.
                if ((QFileInfo::exists(path) || QFileInfo(path).isSymLink()) && !textFileBytes(path))
                    throw UnreadableTextFile(
                        (QStringLiteral("cannot read ") + path + QStringLiteral(", not written over"))
                            .toStdString());
                _writeTo(path);
                break;
            } catch (...) {
                if (foundation::SimpleExceptionHandler::handleCurrent())
                    break;
            }
            // Any answer but no, closing the question included, writes again.
            if (MsgIssue::warningYesNo(retryQuestion("EJ1_FLE001_SAVE", path)) ==
                MsgIssue::NO_OPTION)
                ExceptionUtil::abnormalReturn(QStringLiteral("save refused: ") + path);
        }
        _afterWrite(path);
        SortedProperties written;
        _readInto(path, written);
        if (!written.equals(*i_propThis))
            _dropUnverifiedWrite(path);
        if (!_backupProperty(path))
            ExceptionUtil::abnormalReturn(QStringLiteral("backup not refreshed: ") + path);
        // Inside a batch the file is on the disk only once the batch commits.
        if (path == i_sMyFullPath && !foundation::DurableFile::SyncBatch::isOpen())
            i_propStored = std::make_shared<const SortedProperties>(std::move(written));
        result = true;
    } catch (...) {
        result = foundation::SimpleExceptionHandler::handleCurrent();
        if (!result)
            MsgIssue::warning(abTextPropertyMessage("EJ1_FLE001_SAVE", path));
    }
    return result;
}

void AbTextProperty::_dropUnverifiedWrite(const QString &path)
{
    BOOLEAN bakExists;
    if (FileOperation::isExist(_bakPathOf(path), bakExists, handler()) && bakExists.booleanValue())
        _recoverProperty(path);
    else // a bad file that stays is reported; the save fails either way
        (void)FileOperation::removePathsLater(path, handler());
    ExceptionUtil::abnormalReturn(QStringLiteral("read-back differs: ") + path);
}

bool AbTextProperty::_recoverProperty(const QString &path)
{
    return BackupCopy::recover(path);
}

bool AbTextProperty::_loadProperty()
{
    return _loadProperty(i_sMyFullPath);
}

bool AbTextProperty::_loadProperty(const QString &path)
{
    bool read = false;
    bool restored = false;
    bool fellBack = false;
    QString reason;
    bool result = false;
    // Each read starts from the table as it was, and a load that fails leaves it so: a
    // half-read file never survives in memory.
    const SortedProperties before = *i_propThis;
    i_bLoadedAsStored = false;
    i_propStored.reset();
    try {
        foundation::DurableFile::removeLeftovers(path, _bakPathOf(path));
        BOOLEAN exists;
        if (!_isExistProperty(exists) || !exists.booleanValue())
            ExceptionUtil::abnormalReturn(QStringLiteral("neither file nor backup: ") + path);
        // A file cut anywhere, even inside a value after "_VERSION", must not pass for whole
        // while the backup is.
        // The usual file is the same bytes as its backup: read once, parsed from those bytes,
        // and the backup kept without reading both again.
        std::optional<QByteArray> unchanged;
        if (_isCutShort(path, &unchanged)) {
            if (!_recoverProperty(path))
                ExceptionUtil::abnormalReturn(QStringLiteral("cut short, not restored: ") + path);
            restored = true;
            unchanged.reset();
        }
        bool rewritten = false;
        for (;;) {
            *i_propThis = before;
            bool unreadable = false;
            bool declined = false;
            read = _readWithRetry(path, unreadable, declined,
                                  unchanged && !restored ? &*unchanged : nullptr);
            if (read) {
                if (!containsKey(QString::fromLatin1(VERSION))) {
                    // Cut short or emptied looks the same as another program's file: a backup
                    // that reads completely is what this program wrote last.
                    if (!restored && _isComplete(_bakPathOf(path)) && _recoverProperty(path)) {
                        restored = true;
                        continue;
                    }
                    reason += MsgLocalizer::getFormatString(
                        QStringLiteral("EJ1_PRP001_OTHER_RIP"),
                        QVariantList{foundation::IfProductInfo::getInstance().getProductName()});
                    ExceptionUtil::abnormalReturn(QStringLiteral("no version in ") + path);
                }
                if (!_checkLoadConcrete(reason))
                    ExceptionUtil::abnormalReturn(QStringLiteral("rejected: ") + path);
                const QString stored = getString(QString::fromLatin1(VERSION));
                if (stored != i_sPropVersion) {
                    try {
                        rewritten = true;
                        _versionChange(stored, i_sPropVersion);
                        _saveProperty(path);
                    } catch (...) {
                        foundation::SimpleExceptionHandler::handleCurrent();
                        read = false;
                    }
                }
            }
            if (read)
                break;
            if (!restored && _recoverProperty(path)) {
                restored = true;
                continue;
            }
            if (unreadable) {
                // Neither the file nor its backup could be read: an error for the operator,
                // never a start from defaults that the next save would write over both.
                if (declined
                    || MsgIssue::warningYesNo(retryQuestion("EJ1_FLE000_READ", path))
                        == MsgIssue::NO_OPTION)
                    ExceptionUtil::abnormalReturn(QStringLiteral("cannot read ") + path);
                continue;
            }
            *i_propThis = before;
            _setDefaults();
            MsgIssue::info(abTextPropertyMessage("IJ1_FLE009_INIT", path));
            fellBack = true;
            read = true;
            restored = false;
            break;
        }
        if (restored)
            MsgIssue::info(abTextPropertyMessage("IJ1_FLE008_RECOVER", path));
        // The backup keeps the last content known to be readable: after a fall-back to the
        // defaults the unreadable file must not replace a backup that could not be copied back.
        const QString bakPath = _getBakPath();
        const bool sameAsRead = unchanged && !restored && !fellBack && !rewritten
                                && path == i_sMyFullPath && bakPath == _bakPathOf(path);
        BOOLEAN bakExists;
        BOOLEAN same;
        const bool keep =
            sameAsRead
            || (FileOperation::isExist(bakPath, bakExists, handler()) && bakExists.booleanValue()
                && (fellBack
                    || (FileOperation::compareFile(i_sMyFullPath, bakPath, same, handler())
                        && same.booleanValue())));
        if (!keep)
            _backupProperty(path);
        i_bLoadedAsStored = read && sameAsRead;
        if (i_bLoadedAsStored)
            i_propStored = std::make_shared<const SortedProperties>(*i_propThis);
        result = read;
    } catch (...) {
        *i_propThis = before;
        result = foundation::SimpleExceptionHandler::handleCurrent();
        if (!result) {
            const QString text = abTextPropertyMessage("EJ1_FLE000_READ", path);
            MsgIssue::warning(reason.isEmpty() ? text : MsgIssue::concat(text, reason));
        }
    }
    return result;
}

bool AbTextProperty::_isComplete(const QString &path)
{
    const std::optional<QByteArray> bytes = textFileBytes(path);
    return bytes && _isCompleteText(*bytes);
}

bool AbTextProperty::_isCompleteText(const QByteArray &bytes)
{
    try {
        if (!textEndsWithLineEnd(bytes))
            return false;
        SortedProperties table;
        if (!table.load(bytes))
            return false;
        return table.containsKey(QString::fromLatin1(VERSION));
    } catch (...) {
        return false;
    }
}

bool AbTextProperty::_isCutShort(const QString &path, std::optional<QByteArray> *unchanged)
{
    // The usual case, a file equal to its backup, is answered from the bytes alone; only a file
    // that differs has its backup parsed.
    const QString bakPath = _bakPathOf(path);
    const std::optional<QByteArray> bytes = textFileBytes(path);
    const std::optional<QByteArray> bakBytes = textFileBytes(bakPath);
    if (bytes && bakBytes && *bytes == *bakBytes) {
        if (unchanged)
            *unchanged = *bytes;
        return false;
    }
    if (!bytes || !bakBytes || !_isCompleteText(*bakBytes))
        return false;
    // After every save the file and its backup are the same bytes, so a file that is the start
    // of its backup lost its end. (A save cut off between its write and the backup's refresh
    // may leave a shorter new file too; the backup is then the last save that completed.)
    return !textEndsWithLineEnd(*bytes) || bakBytes->startsWith(*bytes);
}

bool AbTextProperty::_readWithRetry(const QString &path, bool &unreadable, bool &declined,
                                    const QByteArray *bytes)
{
    for (;;) {
        try {
            if (const QByteArray *read = std::exchange(bytes, nullptr)) {
                if (!i_propThis->load(*read))
                    throw std::runtime_error(
                        (QStringLiteral("malformed \\u escape in ") + path).toStdString());
            } else {
                _readInto(path, *i_propThis);
            }
            return true;
        } catch (const UnreadableTextFile &) {
            unreadable = true;
            if (foundation::SimpleExceptionHandler::handleCurrent())
                return true;
        } catch (...) {
            unreadable = false;
            if (foundation::SimpleExceptionHandler::handleCurrent())
                return true;
        }
        BOOLEAN bakExists;
        if (_isExistBackup(bakExists) && bakExists.booleanValue())
            return false;
        // Any answer but no, closing the question included, reads again.
        if (MsgIssue::warningYesNo(retryQuestion("EJ1_FLE000_READ", path)) == MsgIssue::NO_OPTION) {
            declined = true;
            return false;
        }
    }
}

bool AbTextProperty::_isExistProperty(BOOLEAN &exists)
{
    bool result = false;
    try {
        if (i_sMyFullPath.isNull())
            ExceptionUtil::abnormalReturn(QStringLiteral("no path"));
        // During a listing the file's folder is read once, here or by its load, and that read
        // answers this and the later questions about the folder.
        BOOLEAN fileExists;
        if (foundation::DurableFile::LeftoverScope::entryOf(i_sMyFullPath)
            == foundation::DurableFile::LeftoverScope::Entry::File)
            fileExists.setboolean(true);
        else if (!FileOperation::isExistRetry(i_sMyFullPath, fileExists, handler()))
            ExceptionUtil::abnormalReturn(QStringLiteral("cannot test ") + i_sMyFullPath);
        if (fileExists.booleanValue()) {
            exists.setboolean(true);
        } else {
            BOOLEAN bakExists;
            const QString bakPath = _getBakPath();
            if (!FileOperation::isExistRetry(bakPath, bakExists, handler()))
                ExceptionUtil::abnormalReturn(QStringLiteral("cannot test ") + bakPath);
            // A failed copy is reported; the load that follows then falls back on its own.
            if (bakExists.booleanValue())
                _copyReported(bakPath, i_sMyFullPath);
            exists.setboolean(bakExists.booleanValue());
        }
        result = true;
    } catch (...) {
        result = foundation::SimpleExceptionHandler::handleCurrent();
    }
    return result;
}

bool AbTextProperty::_isExistBackup(BOOLEAN &exists)
{
    return FileOperation::isExistRetry(_getBakPath(), exists, handler());
}

QString AbTextProperty::_getBakPath() const
{
    return _bakPathOf(i_sMyFullPath);
}

bool AbTextProperty::_checkLoadConcrete(QString &)
{
    return true;
}

bool AbTextProperty::_backupProperty()
{
    return _backupProperty(i_sMyFullPath);
}

bool AbTextProperty::_backupProperty(const QString &path)
{
    bool result = false;
    try {
        // Only a plain file is a settings file worth keeping; anything else is no content. A
        // file that does not read completely (cut short, emptied) never replaces a backup.
        const QString bakPath = _bakPathOf(path);
        const bool worthKeeping =
            QFileInfo(path).isFile() && (_isComplete(path) || !QFileInfo(bakPath).isFile());
        if (worthKeeping && !_copyReported(path, bakPath))
            ExceptionUtil::abnormalReturn(QStringLiteral("no backup of ") + path);
        result = true;
    } catch (...) {
        result = foundation::SimpleExceptionHandler::handleCurrent();
    }
    return result;
}

void AbTextProperty::_afterWrite(const QString &) {}

bool AbTextProperty::_isVersionBelow(const QString &storedVersion, double version)
{
    return BackupCopy::versionNumber(storedVersion) < version;
}

QString AbTextProperty::_bakPathOf(const QString &path)
{
    return BackupCopy::pathOf(path);
}

void AbTextProperty::_readInto(const QString &path, SortedProperties &table)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw UnreadableTextFile(
            (QStringLiteral("cannot read ") + path + QStringLiteral(": ") + file.errorString())
                .toStdString());
    const QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw UnreadableTextFile((QStringLiteral("cannot read ") + path).toStdString());
    if (!table.load(data))
        throw std::runtime_error((QStringLiteral("malformed \\u escape in ") + path).toStdString());
}

bool AbTextProperty::_isStoredAlready(const QString &path) const
{
    if (!i_propStored || path != i_sMyFullPath || !i_propStored->equals(*i_propThis))
        return false;
    try {
        const QString bakPath = _bakPathOf(path);
        if (!QFileInfo(path).isFile() || QFileInfo(path).isSymLink() || !QFileInfo(bakPath).isFile())
            return false;
        QFile file(path);
        QFile backup(bakPath);
        if (!file.open(QIODevice::ReadOnly) || !backup.open(QIODevice::ReadOnly))
            return false;
        const QByteArray bytes = file.readAll();
        if (file.error() != QFileDevice::NoError || bytes != backup.readAll()
            || backup.error() != QFileDevice::NoError || !_isCompleteText(bytes))
            return false;
        SortedProperties onDisk;
        return onDisk.load(bytes) && onDisk.equals(*i_propThis);
    } catch (...) {
        return false;
    }
}

void AbTextProperty::_writeTo(const QString &path) const
{
    // A failed write must leave the previous content in place, and a completed one must
    // survive a crash, so it goes through a synced temporary file.
    QString error;
    if (!foundation::DurableFile::write(path, i_propThis->store(i_sHeader), &error))
        throw std::runtime_error((QStringLiteral("cannot write ") + error).toStdString());
}

bool AbTextProperty::_copyReported(const QString &source, const QString &target)
{
    return BackupCopy::copyReported(source, target);
}

} // namespace kelp::settings
