/*
 * Saves a bean document to its XML file so that a failed write can be undone, and holds the
 * document's path and version texts. A save copies the current file to its backup, writes the
 * encoded document under the XML lock of that path, compares the file with the document in memory,
 * and then copies the checked file over the backup. A failing step raises an exception that ends
 * in one catch block, where the handler's answer becomes the result. Concrete classes supply the
 * defaults and can override the protected steps that the public methods call.
 */
#include "settings/AbXmlProperty.h"

#include "settings/BackupCopy.h"
#include "settings/AccessXml.h"
#include "settings/BeanClass.h"
#include "settings/BeanXmlEncoder.h"
#include "settings/DocumentBounds.h"
#include "settings/XmlExceptionHandler.h"

#include "foundation/logging/AppLogger.h"
#include "foundation/values/BOOLEAN.h"
#include "foundation/files/DurableFile.h"
#include "foundation/lang/ExceptionUtil.h"
#include "foundation/files/FileOperation.h"
#include "foundation/lang/JavaNumber.h"
#include "foundation/logging/LogLevel.h"
#include "foundation/logging/Logger.h"
#include "foundation/logging/MsgIssue.h"
#include "foundation/logging/MsgLocalizer.h"
#include "foundation/logging/SimpleExceptionHandler.h"

#include <QtCore/QFileInfo>

#include <mutex>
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

foundation::AbExceptionHandler &abXmlPropertySimple()
{
    return SimpleExceptionHandler::getInstance();
}


QString abXmlPropertyMessage(const char *key, const QString &argument)
{
    return MsgLocalizer::getFormatString(QString::fromLatin1(key), QVariantList{argument});
}

} // namespace

AbXmlProperty::AbXmlProperty() = default;

// A copy takes over the path, the versions and the refused-value mark, so saving the copy writes
// to the same file as the original.
AbXmlProperty::AbXmlProperty(const AbXmlProperty &other) = default;

AbXmlProperty::~AbXmlProperty() = default;

bool AbXmlProperty::equals(const AbXmlProperty *other) const
{
    if (other == this)
        return true;
    // The null test must come first, because typeid of a dereferenced null pointer throws. The
    // dynamic types are compared, so a document never equals one of a derived class.
    return other != nullptr && typeid(*other) == typeid(*this);
}

void AbXmlProperty::fillRefusedValues() {}

void AbXmlProperty::versionChange(const QString &storedVersion, const QString &classVersion)
{
    // Recorded before the steps run, so that they can already read it through getPreVersion. It
    // stays recorded when _versionChange answers false, an answer that is not passed on to the
    // caller.
    i_sPreVersion = storedVersion;
    _versionChange(storedVersion, classVersion);
}

void AbXmlProperty::set_VERSION(const QString &version)
{
    i_sFileVersion = version;
}

void AbXmlProperty::setDefaults()
{
    _setDefaults();
}

bool AbXmlProperty::saveProperty(const QString &path)
{
    // The backup goes beside the given path. The document's own path does not change, so a later
    // save without a path still goes to the document's own file.
    return _saveProperty(path);
}

bool AbXmlProperty::saveProperty()
{
    return _saveProperty(getXmlPath());
}

bool AbXmlProperty::removeProperty()
{
    // The backup stays on the disk; removing it as well takes a call of removeBackup.
    return FileOperation::removePathsRetry(i_sMyFullPath, abXmlPropertySimple());
}

bool AbXmlProperty::removeBackup()
{
    return BackupCopy::removeCopy(getBakPath());
}

QString AbXmlProperty::get_VERSION() const
{
    return i_sFileVersion;
}

QString AbXmlProperty::getXmlPath() const
{
    return i_sMyFullPath;
}

QString AbXmlProperty::getPropVersion() const
{
    return i_sPropVersion;
}

QString AbXmlProperty::getPreVersion() const
{
    return i_sPreVersion;
}

QString AbXmlProperty::getBakPath() const
{
    return bakPathOf(i_sMyFullPath);
}

void AbXmlProperty::copy(AbXmlProperty *target) const
{
    if (target == this)
        return;
    if (target == nullptr)
        throw std::logic_error("BUG(Null copy)");
    if (typeid(*target) != typeid(*this))
        throw std::logic_error("BUG(Different copy)");
    // Just the stored version and the path move over. The target keeps its own class version,
    // previous version and refused-value mark.
    target->i_sFileVersion = i_sFileVersion;
    target->i_sMyFullPath = i_sMyFullPath;
}

bool AbXmlProperty::backupProperty(const QString &path)
{
    return _backupProperty(path);
}

bool AbXmlProperty::backupProperty()
{
    return _backupProperty(i_sMyFullPath);
}

BeanProperty AbXmlProperty::versionProperty()
{
    // Both accessors cast the bean without a check, so this entry belongs only in tables of
    // classes derived from AbXmlProperty. A null text becomes a null QVariant and comes back as a
    // null text, which keeps a missing version distinct from an empty one.
    return {QStringLiteral("_VERSION"), BeanType::of(BeanKind::String),
            [](const Bean &bean) -> QVariant {
                const QString version = static_cast<const AbXmlProperty &>(bean).get_VERSION();
                return version.isNull() ? QVariant() : QVariant(version);
            },
            [](Bean &bean, const QVariant &value) {
                static_cast<AbXmlProperty &>(bean).set_VERSION(value.isNull() ? QString()
                                                                              : value.toString());
            }};
}

QString AbXmlProperty::bakPathOf(const QString &path)
{
    return BackupCopy::pathOf(path);
}

bool AbXmlProperty::_versionChange(const QString &, const QString &)
{
    _setDefaults();
    return true;
}

bool AbXmlProperty::_saveProperty(const QString &path)
{
    bool result = false;
    try {
        if (path.isEmpty())
            ExceptionUtil::abnormalReturn(QStringLiteral("no path to save to"));
        const QString parent = QFileInfo(path).absolutePath();
        if (!QFileInfo::exists(parent) && !FileOperation::makeDirsRetry(parent, abXmlPropertySimple()))
            ExceptionUtil::abnormalReturn(QStringLiteral("no folder ") + parent);
        foundation::DurableFile::removeLeftovers(path, bakPathOf(path));
        // Must come before the write: this copy is what a failed read-back restores. On a first
        // save there is no file to copy, and the step succeeds.
        if (!_backupProperty(path))
            ExceptionUtil::abnormalReturn(QStringLiteral("no backup of ") + path);
        if (!_encodeWithRetry(path))
            ExceptionUtil::abnormalReturn(QStringLiteral("save refused: ") + path);
        // The XML lock taken in _encodeWithRetry has been given back by now, so unless the caller
        // holds it too, another thread can save the same path before the comparison.
        _afterWrite(path);
        if (!AccessXml::equalsProperty(path, *this)) {
            // The previous content comes back from the backup. Without one, the file stays when
            // it is a sound document (another writer's save between the write and the read-back
            // is then the only copy of that document); only one that cannot be read is removed,
            // at once or not at all, never later over a save that has since succeeded.
            BOOLEAN backup;
            if (FileOperation::isExist(bakPathOf(path), backup, abXmlPropertySimple()) && backup.booleanValue())
                AccessXml::recoverProperty(path);
            else if (!AccessXml::isSoundProperty(path))
                (void)FileOperation::removePaths(path, abXmlPropertySimple());
            // The save fails even when the recovery worked, because the file then holds the
            // earlier content and not this document.
            ExceptionUtil::abnormalReturn(QStringLiteral("read-back differs: ") + path);
        }
        // Until here the backup held the content from before the save. If this second copy fails,
        // the save is reported as failed although the new file is already in place and checked.
        if (!_backupProperty(path))
            ExceptionUtil::abnormalReturn(QStringLiteral("backup not refreshed: ") + path);
        result = true;
    } catch (...) {
        result = foundation::SimpleExceptionHandler::handleCurrent();
        if (!result)
            MsgIssue::warning(abXmlPropertyMessage("EJ1_FLE001_SAVE", path));
    }
    return result;
}

bool AbXmlProperty::_encodeWithRetry(const QString &path)
{
    XmlExceptionHandler &xml = XmlExceptionHandler::getInstance();
    // Held over all attempts, so that another holder of this path's lock cannot write between two
    // of them. It is recursive, so a caller may already own it.
    std::unique_lock<foundation::RecursiveLock> lock(xml.getXmlLock(path));
    int attempt = 0;
    for (;;) {
        bool succeeded = false;
        // Cleared for each attempt; otherwise an exception noted in the previous one would make
        // the test after the write fail again.
        xml.clearException();
        try {
            const QByteArray bytes = BeanXmlEncoder().encode(*this);
            // A document larger than any sound one of its kind would be refused unread at its
            // next load: it is not written, and the file keeps what it held. Asking again
            // cannot make it smaller.
            const qint64 most = beanClass().getMostFileBytes() > 0
                                    ? beanClass().getMostFileBytes()
                                    : DocumentBounds::MAX_DOCUMENT_BYTES;
            // The limit is the bean class's own when that is above zero, else the general one. A
            // document of exactly the limit is still written.
            if (bytes.size() > most) {
                try {
                    foundation::AppLogger::getLogger()->log(
                        foundation::LogLevel::WARNING,
                        QStringLiteral("XML save refused: {0} bytes, more than {1} [{2}]."),
                        QVariantList{qint64(bytes.size()), most, path});
                } catch (...) {
                }
                return false;
            }
            // A failed write leaves the previous content in place instead of half a document,
            // and a completed one survives a crash.
            QString error;
            if (!foundation::DurableFile::write(path, bytes, &error))
                throw std::runtime_error((QStringLiteral("cannot write ") + error).toStdString());
            // A completed write still counts as failed when the handler has noted an exception
            // since the clearing above; the next attempt then writes the file again.
            succeeded = !xml.getException();
        } catch (...) {
            succeeded = xml.handleException(std::current_exception());
        }
        if (succeeded)
            return true;
        ++attempt;
        // A failure to log must not end the save, so it is swallowed.
        try {
            foundation::AppLogger::getLogger()->log(foundation::LogLevel::INFO,
                                                    QStringLiteral("XML save retry ({0}) [{1}]."),
                                                    QVariantList{attempt, path});
        } catch (...) {
        }
        // With a maximum of 10, failures 1 to 9 go straight into another attempt and the tenth
        // asks the operator. Any answer but no sets the count back to 0 and allows ten more.
        if (attempt < MAX_SAVE_RETRY)
            continue;
        // Nobody else may wait for the XML lock while the operator thinks it over, also when
        // the caller already held it.
        int answer = MsgIssue::NO_OPTION;
        {
            foundation::RecursiveLock::Released released(xml.getXmlLock(path));
            answer = MsgIssue::warningYesNo(
                MsgIssue::concat(abXmlPropertyMessage("EJ1_FLE001_SAVE", path),
                                 MsgLocalizer::getString(QStringLiteral("CJ0_MSC001_RETRY"))));
        }
        if (answer == MsgIssue::NO_OPTION)
            return false;
        attempt = 0;
    }
}

bool AbXmlProperty::_backupProperty(const QString &path)
{
    bool result = false;
    try {
        BOOLEAN exists;
        // The return value tells whether the test itself worked, while exists receives its
        // finding. A missing file is therefore a success with nothing to copy, but a failed test
        // is an error.
        if (!FileOperation::isExist(path, exists, abXmlPropertySimple()))
            ExceptionUtil::abnormalReturn(QStringLiteral("cannot test ") + path);
        // A backup that could not be written is no backup: the caller must not go on as if.
        if (exists.booleanValue() && !AccessXml::_copyReported(path, bakPathOf(path)))
            ExceptionUtil::abnormalReturn(QStringLiteral("no backup of ") + path);
        result = true;
    } catch (...) {
        result = foundation::SimpleExceptionHandler::handleCurrent();
    }
    return result;
}

void AbXmlProperty::_afterWrite(const QString &) {}

bool AbXmlProperty::_isVersionBelow(const QString &storedVersion, float version)
{
    // The stored number is narrowed to float so that equal versions compare as equal. For a stored
    // "1.2" and a version of 1.2f, which is about 1.20000005, a double 1.2 would count as below
    // and the upgrade step would run again.
    return static_cast<float>(BackupCopy::versionNumber(storedVersion)) < version;
}

} // namespace kelp::settings
