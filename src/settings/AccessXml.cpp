/*
 * Turns bean-XML files into document objects and keeps each file in step with its backup copy. A
 * load reads the bytes under the file's XML lock and decodes them through the installed registry;
 * when that fails it falls back on retries, the operator's answer or the backup. With the lock
 * given back it binds a printer, upgrades the version and refreshes the backup. The checks at the
 * end share the same decode step, which hands its problems to XmlExceptionHandler and answers with
 * a flag and a pointer. The registry pointer is the one piece of state kept here, so it must be
 * installed before the first load or creation.
 */
#include "settings/AccessXml.h"

#include "settings/AbPrnDependXmlProperty.h"
#include "settings/BackupCopy.h"
#include "settings/AbXmlProperty.h"
#include "settings/BeanClass.h"
#include "settings/BeanRegistry.h"
#include "settings/BeanXmlDecoder.h"
#include "settings/BeanXmlScan.h"
#include "settings/DocumentBounds.h"
#include "settings/IfProfileCodeConverter.h"
#include "settings/XmlExceptionHandler.h"

#include "foundation/logging/AppLogger.h"
#include "foundation/values/BOOLEAN.h"
#include "foundation/files/DurableFile.h"
#include "foundation/lang/ExceptionUtil.h"
#include "foundation/files/FileOperation.h"
#include "foundation/logging/LogLevel.h"
#include "foundation/logging/Logger.h"
#include "foundation/logging/MsgIssue.h"
#include "foundation/logging/MsgLocalizer.h"
#include "foundation/logging/SimpleExceptionHandler.h"


#include <QtCore/QFile>
#include <QtCore/QXmlStreamReader>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <stdexcept>
#include <utility>

namespace kelp::settings {

using foundation::BOOLEAN;
using foundation::ExceptionUtil;
using foundation::FileOperation;
using foundation::MsgIssue;
using foundation::MsgLocalizer;
using foundation::SimpleExceptionHandler;

namespace {

// The atomic covers the pointer alone. A thread that fetched the old registry goes on using it
// after a swap, so the old object has to outlive such calls.
std::atomic<const BeanRegistry *> &registrySlot()
{
    static std::atomic<const BeanRegistry *> registry{nullptr};
    return registry;
}

foundation::AbExceptionHandler &accessXmlSimple()
{
    return SimpleExceptionHandler::getInstance();
}


QString accessXmlMessage(const char *key, const QString &argument)
{
    return MsgLocalizer::getFormatString(QString::fromLatin1(key), QVariantList{argument});
}

// Wraps the text without throwing it, so _decodeOnce can report a problem to the handler and still
// run on to its own clean-up.
std::exception_ptr failure(const QString &text)
{
    return std::make_exception_ptr(std::runtime_error(text.toStdString()));
}

} // namespace

// Swaps and fetches in one step, so no registry set by another thread in between is lost.
// Installing null makes later decodes and creations fail with "no document classes are installed".
const BeanRegistry *AccessXml::setRegistry(const BeanRegistry *registry)
{
    return registrySlot().exchange(registry);
}

const BeanRegistry *AccessXml::getRegistry()
{
    return registrySlot().load();
}

// The loop ends with a decoded document, a replacement for an oversized file, or an exception.
// What follows it (upgrade, conversion, backup) has guards of its own, so a failure there is
// reported but does not cost the caller the document.
std::unique_ptr<AbXmlProperty> AccessXml::loadProperty(const QString &path, int printerNo)
{
    std::unique_ptr<AbXmlProperty> document;
    try {
        // True once the backup has taken the file's place. It bars a second restore, selects the
        // message for the operator and rules out the comparison with decodedBytes at the end.
        bool restored = false;
        // What was decoded: the backup is compared with these bytes, not with the file read
        // again.
        QByteArray decodedBytes;
        XmlExceptionHandler &xml = XmlExceptionHandler::getInstance();
        std::unique_lock<foundation::RecursiveLock> lock(xml.getXmlLock(path));
        // The file is read at once; only a missing one is looked for again (and copied back
        // from its backup), without the lock while the operator may be asked.
        int readError = 0;
        std::optional<QByteArray> firstBytes = _readBounded(path, &readError);
        // Other read errors, EFBIG included, go on into the loop with firstBytes empty.
        // _decodeOnce then reads the file again and reports the error or sets oversized itself.
        if (!firstBytes && readError == ENOENT) {
            lock.unlock();
            BOOLEAN found;
            if (!_isExistProperty(path, found) || !found.booleanValue())
                ExceptionUtil::abnormalReturn(QStringLiteral("no document at ") + path);
            // The decoding below needs the lock again. firstBytes is still empty here, so the
            // first attempt reads the file that was found or copied back.
            lock.lock();
        }
        // The first pass relies on the read above; a pass after a restore or a retry looks again.
        bool testedJustNow = true;
        // A document refused whole for its size was replaced by its backup or its defaults: no
        // backup is made of it.
        bool defaulted = false;
        for (;;) {
            bool decoded = false;
            bool oversized = false;
            BOOLEAN exists;
            // The exchange yields true on the first pass alone. On later passes a file that is
            // gone skips the attempts and goes straight to the backup handling.
            if (std::exchange(testedJustNow, false)
                || (FileOperation::isExist(path, exists, accessXmlSimple())
                    && exists.booleanValue())) {
                for (int attempt = 1; attempt <= MAX_LOAD_RETRY && !decoded; ++attempt) {
                    document = _decodeOnce(path, decoded, &decodedBytes,
                                           firstBytes ? &*firstBytes : nullptr, &oversized);
                    // The bytes read in advance serve one attempt only. The next attempts read the
                    // file afresh, so content that has changed meanwhile gets its chance.
                    firstBytes.reset();
                    if (decoded)
                        break;
                    // A logger that throws must not end the load, so its exception is dropped and
                    // the next attempt follows.
                    try {
                        foundation::AppLogger::getLogger()->log(
                            foundation::LogLevel::INFO,
                            QStringLiteral("XML load retry ({0}) [{1}]."),
                            QVariantList{attempt, path});
                    } catch (...) {
                    }
                    if (oversized)
                        break;
                }
            }
            if (decoded)
                break;
            if (oversized) {
                // Damage like a refused value, without the operator's question: its size will
                // not change by asking again.
                document = _replaceOversized(path, printerNo, restored);
                if (!document)
                    ExceptionUtil::abnormalReturn(QStringLiteral("no document class named by ")
                                                  + path);
                // _replaceOversized sets restored only when the backup was copied over the file.
                // If it is still false, the document holds class defaults and the oversized file
                // remains on disk.
                defaulted = !restored;
                break;
            }
            // Keeps the loop finite: another restore would copy the same backup over the file and
            // lead back to the same failure.
            if (restored)
                ExceptionUtil::abnormalReturn(QStringLiteral("restored copy unreadable: ") + path);
            BOOLEAN backup;
            // The operator is asked only when no backup was found or its test failed. With a
            // backup present the restore below runs without a question.
            if (!_isExistBackup(path, backup) || !backup.booleanValue()) {
                // Nobody else may wait for the XML lock while the operator thinks it over, also
                // when the caller already held it.
                int answer = MsgIssue::NO_OPTION;
                {
                    foundation::RecursiveLock::Released released(xml.getXmlLock(path));
                    answer = MsgIssue::warningYesNo(MsgIssue::concat(
                        accessXmlMessage("EJ1_FLE000_READ", path),
                        MsgLocalizer::getString(QStringLiteral("CJ0_MSC001_RETRY"))));
                }
                // Any answer but NO_OPTION starts a new round of up to MAX_LOAD_RETRY attempts.
                // NO_OPTION falls through to _recoverProperty, which ends the load unless a backup
                // can be found by then.
                if (answer != MsgIssue::NO_OPTION) {
                    restored = false;
                    continue;
                }
            }
            if (!_recoverProperty(path))
                ExceptionUtil::abnormalReturn(QStringLiteral("not restored: ") + path);
            // The restored file is not used yet: the next pass has to find and decode it like any
            // other.
            restored = true;
        }
        // Values no sound document holds were left out as damage (each logged): a backup that
        // reads without any takes the file's place; otherwise those values keep their defaults.
        if (!restored && !defaulted && document->hasRefusedValues()) {
            BOOLEAN backup;
            bool decoded = false;
            std::unique_ptr<AbXmlProperty> fromBackup;
            // No byte target is passed for the backup, so decodedBytes still holds the file's own
            // content for the comparison further down.
            if (FileOperation::isExist(_getBakPath(path), backup, accessXmlSimple())
                && backup.booleanValue())
                fromBackup = _decodeOnce(_getBakPath(path), decoded, nullptr, nullptr);
            // _recoverProperty stands last because it overwrites the damaged file. It may run only
            // after the backup has decoded without a refused value.
            if (decoded && fromBackup && !fromBackup->hasRefusedValues()
                && _recoverProperty(path)) {
                document = std::move(fromBackup);
                restored = true;
            }
        }
        // This call's hold on the lock ends before the messages below, so it keeps no other thread
        // waiting while the operator reads them.
        lock.unlock();

        foundation::DurableFile::removeLeftovers(path, _getBakPath(path));
        if (restored)
            MsgIssue::info(accessXmlMessage("IJ1_FLE008_RECOVER", path));

        // Bound before the upgrade, whose steps may ask the printer's model table.
        _bindPrinter(document.get(), printerNo);
        // Covers both kinds of damage: single values refused by a decode, and a document of
        // defaults, which _replaceOversized has noted as damaged.
        if (!restored && document->hasRefusedValues()) {
            document->fillRefusedValues();
            MsgIssue::info(accessXmlMessage("IJ1_FLE010_DAMAGED", path));
        }

        bool changed = false;
        try {
            const QString stored = document->get_VERSION();
            const QString current = document->getPropVersion();
            // QString treats a null and an empty string as equal, hence the second test: a stored
            // version that is null against a current one of "" still counts as a change.
            if (stored != current || stored.isNull() != current.isNull()) {
                document->versionChange(stored, current);
                // Set only after versionChange has returned. If a step throws, the upgrade by
                // itself does not cause the file to be rewritten.
                changed = true;
            }
        } catch (...) {
            foundation::SimpleExceptionHandler::handleCurrent();
        }

        // Conversion, save and backup share one guard. When one throws, the rest are skipped and
        // the document is still returned.
        try {
            auto *converter = dynamic_cast<IfProfileCodeConverter *>(document.get());
            const bool converted = converter && converter->convertProfileCode();
            // An upgrade another step finishes is written back by that step; defaults in place
            // of a refused file wait for the operator's next save.
            if ((converted || changed) && !defaulted && document->isUpgradeFinishedOnRead())
                document->saveProperty(path);
            BOOLEAN backupExists;
            BOOLEAN same;
            const QString bakPath = _getBakPath(path);
            // Decides the last step: false leads to backupProperty, true leaves the backup as it
            // is.
            bool fresh = defaulted;
            if (defaulted) {
                // The file is no document: it stays as it is, and so does its backup.
            } else if (!converted && !changed && !restored) {
                // The file is still what was decoded: its backup is read once and compared.
                const std::optional<QByteArray> backup = _readBounded(bakPath);
                // A backup that is missing, unreadable or over its size limit gives no bytes, so
                // fresh becomes false and a new copy is made.
                fresh = backup && *backup == decodedBytes;
            } else {
                // After a save or a restore decodedBytes may no longer describe the file, so the
                // two files on disk are compared. A test that fails counts as not fresh.
                fresh = FileOperation::isExist(bakPath, backupExists, accessXmlSimple())
                        && backupExists.booleanValue()
                        && FileOperation::compareFile(path, bakPath, same, accessXmlSimple())
                        && same.booleanValue();
            }
            if (!fresh)
                document->backupProperty(path);
        } catch (...) {
            foundation::SimpleExceptionHandler::handleCurrent();
        }
    } catch (...) {
        // The handler's verdict decides: on false the caller gets null and the operator a warning,
        // on true the document is returned as it stands, which may also be null.
        if (!foundation::SimpleExceptionHandler::handleCurrent()) {
            document.reset();
            MsgIssue::warning(accessXmlMessage("EJ1_FLE000_READ", path));
        }
    }
    return document;
}

// Nothing is decoded here. A result shows that file and backup agree byte for byte, not that their
// content makes a sound document.
std::optional<QByteArray> AccessXml::readIntactBytes(const QString &path)
{
    std::optional<QByteArray> result;
    try {
        const QString bakPath = _getBakPath(path);
        {
            std::unique_lock<foundation::RecursiveLock> lock(
                XmlExceptionHandler::getInstance().getXmlLock(path));
            // Each read whole in one go: one open, one status and one read per file.
            std::optional<QByteArray> bytes = _readBounded(path);
            // An empty file gives no result even when its backup is just as empty.
            if (!bytes || bytes->isEmpty())
                return std::nullopt;
            const std::optional<QByteArray> backup = _readBounded(bakPath);
            if (!backup || *backup != *bytes)
                return std::nullopt;
            result = std::move(bytes);
        }
        // Reached only when both files agreed, and after the lock was given back. An exception
        // from here empties the result as well, so the caller sees the same answer as for
        // differing files.
        foundation::DurableFile::removeLeftovers(path, bakPath);
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
        result.reset();
    }
    return result;
}

// Takes the content from given or from the file, decodes it and reports each problem to the XML
// handler. Success is then read from the handler, so whatever it has kept as an exception fails
// the decode even if an object was built.
std::unique_ptr<AbXmlProperty> AccessXml::_decodeOnce(const QString &path, bool &succeeded,
                                                     QByteArray *bytesRead,
                                                     const QByteArray *given, bool *oversized)
{
    XmlExceptionHandler &xml = XmlExceptionHandler::getInstance();
    std::unique_ptr<AbXmlProperty> document;
    succeeded = false;
    // An exception left over from an earlier decode would make the getException test below fail
    // this one too.
    xml.clearException();
    try {
        const BeanRegistry *registry = getRegistry();
        if (!registry)
            throw std::runtime_error("no document classes are installed");
        int readError = 0;
        const std::optional<QByteArray> read =
            given ? std::optional<QByteArray>() : _readBounded(path, &readError);
        if (!given && !read && readError == EFBIG) {
            if (oversized)
                *oversized = true;
            throw std::runtime_error(
                (path + QStringLiteral(" is larger than any sound document of its kind"))
                    .toStdString());
        }
        if (!given && !read)
            throw std::runtime_error(
                (QStringLiteral("cannot read ") + path + QStringLiteral(": ")
                 + QString::fromLocal8Bit(std::strerror(readError)))
                    .toStdString());
        // Refers to whichever source is in use without copying it; both live until the end of the
        // try block.
        const QByteArray &bytes = given ? *given : *read;
        // Assigned before decoding, so the caller has the bytes even when the decode then fails.
        if (bytesRead)
            *bytesRead = bytes;

        BeanXmlDecoder decoder(*registry);
        std::unique_ptr<Bean> bean = decoder.decode(bytes);
        // Warnings travel as MethodNotFound while the failures below are plain runtime errors,
        // which lets the handler tell them apart.
        for (const QString &warning : decoder.getWarnings())
            xml.exceptionThrown(std::make_exception_ptr(
                XmlExceptionHandler::MethodNotFound(warning.toStdString())));
        if (!bean) {
            xml.exceptionThrown(
                failure(decoder.getError() + QStringLiteral(" [") + path + QStringLiteral("]")));
        } else if (auto *typed = dynamic_cast<AbXmlProperty *>(bean.get())) {
            // The bean gives up ownership before document takes the same pointer; otherwise both
            // would delete the object.
            bean.release();
            document.reset(typed);
            // A number that cannot be read loads as no value: damage like a refused one.
            if (decoder.hasDamagedValues())
                document->_noteRefusedValue();
        } else {
            xml.exceptionThrown(failure(QStringLiteral("not a document: ") + path));
        }
        succeeded = !xml.getException();
    } catch (...) {
        succeeded = xml.handleException(std::current_exception());
    }
    // An accepted report without an object still leaves nothing to use.
    if (!document)
        succeeded = false;
    // Keeps flag and pointer in step: on return succeeded is true exactly when the document is not
    // null.
    if (!succeeded)
        document.reset();
    return document;
}

// The callback receives the first bytes of the file and answers with its size limit. A class limit
// of 0 or less, or a head that names no installed class, gives MAX_DOCUMENT_BYTES instead.
std::optional<QByteArray> AccessXml::_readBounded(const QString &path, int *error)
{
    return FileOperation::readWholeFile(path, error, [](QByteArrayView head) -> qint64 {
        const BeanClass *named = _classNamedBy(head);
        return named && named->getMostFileBytes() > 0 ? named->getMostFileBytes()
                                                      : DocumentBounds::MAX_DOCUMENT_BYTES;
    });
}

// A quick scan comes first and the stream reader is used only when the scan finds no name. A name
// the scan finds but the registry does not know gives null without a second try.
const BeanClass *AccessXml::_classNamedBy(QByteArrayView head)
{
    const BeanRegistry *registry = getRegistry();
    if (!registry)
        return nullptr;
    // <java ...><object class="..."> as the encoder writes them, found without a reader.
    if (const std::optional<QString> named = BeanXmlScan::headClass(head))
        return registry->find(*named);
    // Any other form is left to a reader; the head may end anywhere.
    QXmlStreamReader reader(head.toByteArray());
    // Counts start tags only. For <java><object class="X"> the first tag makes it 1 and must be
    // java, the second makes it 2 and X is looked up; any other pair gives null.
    int depth = 0;
    // A head cut off in the middle of a tag puts the reader into its error state, where atEnd is
    // true, so the loop ends and the answer is null.
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::DTD)
            return nullptr;
        if (token != QXmlStreamReader::StartElement)
            continue;
        if (++depth == 2) {
            if (reader.name() != QLatin1String("object"))
                return nullptr;
            return registry->find(reader.attributes().value(QLatin1String("class")).toString());
        }
        if (reader.name() != QLatin1String("java"))
            return nullptr;
    }
    return nullptr;
}

// Tries the backup first and builds defaults only when that fails. Runs under the XML lock that
// loadProperty holds, because it may copy over the file.
std::unique_ptr<AbXmlProperty> AccessXml::_replaceOversized(const QString &path, int printerNo,
                                                            bool &restored)
{
    const QString bakPath = _getBakPath(path);
    BOOLEAN backup;
    bool decoded = false;
    std::unique_ptr<AbXmlProperty> fromBackup;
    if (FileOperation::isExist(bakPath, backup, accessXmlSimple()) && backup.booleanValue())
        fromBackup = _decodeOnce(bakPath, decoded);
    // If the backup decodes but cannot be copied back, it is not used either: restored stays false
    // and the defaults below are taken.
    if (decoded && fromBackup && !fromBackup->hasRefusedValues() && _recoverProperty(path)) {
        restored = true;
        return fromBackup;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    // Only the head is read, enough to learn the class however large the file is.
    const BeanClass *named = _classNamedBy(file.read(FileOperation::HEAD_BYTES));
    std::unique_ptr<Bean> bean;
    if (named)
        bean = named->newInstance();
    auto *typed = dynamic_cast<AbXmlProperty *>(bean.get());
    if (!typed)
        return nullptr;
    bean.release();
    std::unique_ptr<AbXmlProperty> document(typed);
    _bindPrinter(document.get(), printerNo);
    document->setDefaults();
    // Marks the defaults as damage, which makes loadProperty tell the operator about them.
    document->_noteRefusedValue();
    return document;
}

// Puts PACKAGE in front of the name, so "Doc" is looked up as "rip.properties.Doc". A failure goes
// to the XML handler, whose verdict is not used: the caller gets null either way.
std::unique_ptr<AbXmlProperty> AccessXml::newProperty(const QString &name, int printerNo)
{
    std::unique_ptr<AbXmlProperty> document;
    try {
        const BeanRegistry *registry = getRegistry();
        if (!registry)
            throw std::runtime_error("no document classes are installed");
        const QString javaName = QString::fromLatin1(PACKAGE) + QLatin1Char('.') + name;
        const BeanClass *beanClass = registry->find(javaName);
        if (!beanClass)
            throw std::runtime_error((QStringLiteral("no class ") + javaName).toStdString());
        std::unique_ptr<Bean> bean = beanClass->newInstance();
        auto *typed = dynamic_cast<AbXmlProperty *>(bean.get());
        if (!typed)
            throw std::runtime_error((QStringLiteral("not a document: ") + javaName).toStdString());
        bean.release();
        document.reset(typed);
        _bindPrinter(document.get(), printerNo);
        document->setDefaults();
    } catch (...) {
        XmlExceptionHandler::getInstance().handleException(std::current_exception());
        document.reset();
    }
    return document;
}

// A printerNo of 0 or less means no printer. A null document or one of another type fails the cast
// and is left untouched.
void AccessXml::_bindPrinter(AbXmlProperty *document, int printerNo)
{
    if (printerNo <= 0)
        return;
    if (auto *bound = dynamic_cast<AbPrnDependXmlProperty *>(document))
        bound->setPrinter(printerNo);
}

// Compares objects through equals, not bytes. The file gets a single decode, with no retry and no
// restore from the backup.
bool AccessXml::equalsProperty(const QString &path, const AbXmlProperty &document)
{
    bool result = false;
    try {
        XmlExceptionHandler &xml = XmlExceptionHandler::getInstance();
        std::unique_ptr<AbXmlProperty> decoded;
        {
            // The lock covers the decode alone; the comparison after it works on objects in
            // memory.
            std::lock_guard<foundation::RecursiveLock> lock(xml.getXmlLock(path));
            bool succeeded = false;
            decoded = _decodeOnce(path, succeeded);
            if (!succeeded)
                ExceptionUtil::abnormalReturn(QStringLiteral("cannot decode ") + path);
        }
        result = document.equals(decoded.get());
    } catch (...) {
        // A file that could not be checked never counts as equal.
        foundation::SimpleExceptionHandler::handleCurrent();
        result = false;
    }
    return result;
}

// Makes one attempt and writes nothing, so a damaged file stays as it is. A document that decodes
// but has a refused value counts as unsound.
bool AccessXml::isSoundProperty(const QString &path)
{
    bool result = false;
    try {
        XmlExceptionHandler &xml = XmlExceptionHandler::getInstance();
        std::lock_guard<foundation::RecursiveLock> lock(xml.getXmlLock(path));
        bool succeeded = false;
        const std::unique_ptr<AbXmlProperty> decoded = _decodeOnce(path, succeeded);
        result = succeeded && decoded && !decoded->hasRefusedValues();
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
        result = false;
    }
    return result;
}

bool AccessXml::isExistProperty(const QString &path, BOOLEAN &exists)
{
    return _isExistProperty(path, exists);
}

// The return value tells whether the question could be answered, and exists holds the answer, so
// callers must look at both. It can also write: when only the backup is there, it is copied to
// path.
bool AccessXml::_isExistProperty(const QString &path, BOOLEAN &exists)
{
    bool result = false;
    try {
        // Refuses a null path only; an empty string that is not null passes on to the tests below.
        if (path.isNull())
            ExceptionUtil::abnormalReturn(QStringLiteral("no path"));
        // During a listing the document's folder is read once, here or by its load, and that
        // read answers this and the later questions about the folder.
        if (foundation::DurableFile::LeftoverScope::entryOf(path)
            == foundation::DurableFile::LeftoverScope::Entry::File)
            exists.setboolean(true);
        else if (!FileOperation::isExistRetry(path, exists, accessXmlSimple()))
            ExceptionUtil::abnormalReturn(QStringLiteral("cannot test ") + path);
        if (!exists.booleanValue()) {
            const QString bakPath = _getBakPath(path);
            BOOLEAN backup;
            if (!FileOperation::isExistRetry(bakPath, backup, accessXmlSimple()))
                ExceptionUtil::abnormalReturn(QStringLiteral("cannot test ") + bakPath);
            // A backup that could not be copied back leaves no file to read.
            exists.setboolean(backup.booleanValue() && _copyReported(bakPath, path));
        }
        result = true;
    } catch (...) {
        result = foundation::SimpleExceptionHandler::handleCurrent();
    }
    return result;
}

bool AccessXml::isExistBackup(const QString &path, BOOLEAN &exists)
{
    return _isExistBackup(path, exists);
}

bool AccessXml::_isExistBackup(const QString &path, BOOLEAN &exists)
{
    return FileOperation::isExistRetry(_getBakPath(path), exists, accessXmlSimple());
}

// This name has to agree with BackupCopy::pathOf: the code here tests and reads the backup under
// this name, while a restore builds its own from that method.
QString AccessXml::_getBakPath(const QString &path)
{
    return AbXmlProperty::bakPathOf(path);
}

bool AccessXml::recoverProperty(const QString &path)
{
    return _recoverProperty(path);
}

// Takes no XML lock itself; loadProperty and _replaceOversized call it with the lock of path
// already held.
bool AccessXml::_recoverProperty(const QString &path)
{
    return BackupCopy::recover(path);
}

bool AccessXml::_copyReported(const QString &source, const QString &target)
{
    return BackupCopy::copyReported(source, target);
}

} // namespace kelp::settings
