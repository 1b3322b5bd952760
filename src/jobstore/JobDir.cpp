/*
 * Keeps one job's folder: its properties, documents, loggers and tile documents in memory, and the
 * files they stand for on disk. An XML document loads when first asked for and stays in its slot
 * until it is replaced or disposed; a pointer handed out belongs to the slot and ends with it.
 * Save and write methods put documents on disk, dispose methods only drop the memory copy. The
 * lock is recursive because methods that hold it call one another. Removal goes by entry name
 * within the folder, and the sweeps over its listing spare the job's own input.
 */
#include "jobstore/JobDir.h"

#include "jobstore/BmfIo.h"
#include "jobstore/BmfUtil.h"

#include "jobmodel/PropJobDir.h"
#include "jobmodel/PropSpotInput.h"
#include "jobmodel/XmlEdit.h"
#include "jobmodel/XmlRip.h"
#include "jobmodel/XmlSpool.h"
#include "jobmodel/XmlVqx.h"

#include "settings/AbModelControler.h"
#include "settings/AbXmlProperty.h"
#include "settings/AccessXml.h"
#include "settings/Controlers.h"

#include "foundation/logging/AppStat.h"
#include "foundation/values/BOOLEAN.h"
#include "foundation/lang/ExceptionUtil.h"
#include "foundation/files/DurableFile.h"
#include "foundation/files/FileOperation.h"
#include "foundation/logging/JobLogger.h"
#include "foundation/logging/LoggerUtil.h"
#include "foundation/logging/MethodLiteral.h"
#include "foundation/lang/NameCheck.h"
#include "foundation/native/IfPrinterEnv.h"
#include "foundation/logging/SimpleExceptionHandler.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>

#include <algorithm>
#include <stdexcept>

namespace kelp::jobstore {

using foundation::BOOLEAN;
using foundation::ExceptionUtil;
using foundation::FileOperation;
using foundation::SimpleExceptionHandler;
using jobmodel::PropJobDir;
using jobmodel::PropSpotInput;
using jobmodel::XmlEdit;
using jobmodel::XmlRip;
using jobmodel::XmlSpool;
using jobmodel::XmlVqx;
using settings::AccessXml;

namespace {

constexpr QChar JobDirSEP = QLatin1Char('/');


// Reads a document as the given type; a null result means it could not be had, and callers leave
// their slot or cache empty for it.
template <typename Doc> std::unique_ptr<Doc> loadAs(const QString &path, int printerNo = 0)
{
    return AccessXml::loadPropertyAs<Doc>(path, printerNo);
}

template <typename Doc> std::unique_ptr<Doc> newAs(const char *name, int printerNo = 0)
{
    return AccessXml::newPropertyAs<Doc>(QString::fromLatin1(name), printerNo);
}

// Tile documents and their backups: "TileInfo_01_03.xml", "TileInfo_01_03.xml.bak"; the
// captures are the tile's scan and feed numbers and the backup's extension.
const QRegularExpression &tileInfoPattern()
{
    // Compiled once and shared by the name tests and the tile listing. At least two digits are
    // asked for, so "TileInfo_100_03.xml" matches as well, while "TileInfo_1_3.xml" does not.
    static const QRegularExpression re(
        QStringLiteral("^TileInfo_(\\d{2,})_(\\d{2,})\\.xml(\\.bak)?$"),
        QRegularExpression::CaseInsensitiveOption);
    return re;
}

bool isTileInfoName(const QString &name)
{
    return tileInfoPattern().match(name).hasMatch();
}

// Tile raster files and anything else named after a tile ("Tile_12_03.cmyk"), with the tile
// documents. A plain "Tile" prefix would also take an input called "Tiles.ps".
bool isTileFileName(const QString &name)
{
    static const QRegularExpression re(QStringLiteral("^Tile_\\d{2,}_\\d{2,}\\..+$"),
                                       QRegularExpression::CaseInsensitiveOption);
    return isTileInfoName(name) || re.match(name).hasMatch();
}

} // namespace

JobDir::JobDir(int method, const QString &path)
    : i_propDir(std::make_unique<PropJobDir>(path)), i_sThisDir(path), i_idxMethod(method)
{
}

JobDir::~JobDir()
{
    // Closing the loggers releases their files and lock files; the documents just go.
    disposePreRipLogger();
    disposeRipLogger();
    disposeVqxLogger();
}

// The part after the last separator: "/data/jobs/42" gives "42". Without a separator lastIndexOf
// gives -1, so mid(0) returns the whole path; a path that ends in a separator gives an empty name.
QString JobDir::getSubDir() const
{
    return i_sThisDir.mid(i_sThisDir.lastIndexOf(JobDirSEP) + 1);
}

QString JobDir::getWrkDir() const
{
    return _pathOf(QString::fromLatin1(WORK_DIR));
}

QString JobDir::_pathOf(const QString &name) const
{
    return i_sThisDir + JobDirSEP + name;
}

bool JobDir::savePropDir()
{
    std::lock_guard<std::recursive_mutex> guard(i_oLock);
    return i_propDir != nullptr && i_propDir->saveProperty();
}

// Records the printer number together with the codes of its model, which isRegisteredPrinterDir
// and isRegisteredModelDir later compare with the registry. The number is set before the lookup,
// so it stays set when the printer is not registered, and the model codes then keep their former
// values. Failures go to the handler and are not returned.
void JobDir::setPrinterNo(int printerNo)
{
    try {
        if (i_propDir == nullptr)
            ExceptionUtil::abnormalReturn(QStringLiteral("no job folder properties"));
        i_propDir->set(QString::fromLatin1(PropJobDir::KEY_PRINTER_NO), printerNo);
        settings::AbModelControler *models = settings::Controlers::getModelControler();
        if (models == nullptr)
            ExceptionUtil::abnormalReturn(QStringLiteral("no printer registry"));
        const std::shared_ptr<const foundation::IfPrinterEnv> env = models->getPrinter(printerNo);
        if (env == nullptr)
            ExceptionUtil::abnormalReturn(
                QStringLiteral("printer %1 not registered").arg(printerNo));
        i_propDir->set(QString::fromLatin1(PropJobDir::KEY_MODEL_CODE), env->getCode());
        i_propDir->set(QString::fromLatin1(PropJobDir::KEY_MODEL_SUB_CODE), env->getSubCode());
        i_propDir->set(QString::fromLatin1(PropJobDir::KEY_MODEL_INNER_CODE), env->getInnerCode());
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
    }
}

int JobDir::getPrinterNo() const
{
    return i_propDir == nullptr
               ? 0
               : i_propDir->getInteger(QString::fromLatin1(PropJobDir::KEY_PRINTER_NO));
}

void JobDir::setLayoutDir(const QString &name)
{
    if (i_propDir != nullptr)
        i_propDir->set(QString::fromLatin1(PropJobDir::KEY_LAYOUT_DIR), name);
}

QString JobDir::getLayoutDir() const
{
    return i_propDir == nullptr
               ? QString()
               : i_propDir->getString(QString::fromLatin1(PropJobDir::KEY_LAYOUT_DIR));
}

void JobDir::setInputFilePath(const QString &path)
{
    if (i_propDir == nullptr)
        return;
    // Splits the path at its last separator. In the job folder "/jobs/7", "/jobs/7/in.ps" gives
    // the folder "/jobs/7" and the name "in.ps"; a bare name gives an empty folder.
    const int last = path.lastIndexOf(JobDirSEP);
    const QString folder = last < 0 ? QString() : path.left(last);
    // Only a file directly in this folder is "moved in": a file in a sub-folder keeps its
    // folder, or its path could not be rebuilt from the bare name.
    const bool inside = folder.compare(i_sThisDir, Qt::CaseInsensitive) == 0;
    // An empty folder is the mark for "the file lies in the job folder": getInputFilePath rebuilds
    // the path from the bare name, and isDirectReadedJob tells the two kinds of job apart by it.
    i_propDir->set(QString::fromLatin1(PropJobDir::KEY_INPUT_DIR), inside ? QString() : folder);
    i_propDir->set(QString::fromLatin1(PropJobDir::KEY_INPUT_FILE), path.mid(last + 1));
}

// Rebuilds the path that setInputFilePath took apart. A recorded folder is used as it stands;
// without one the file is looked for in the job folder. The result is empty when the name is not a
// single path component, so a recorded name cannot climb out of the folder. A file that is missing
// still gets its path, and isExistInputFile tests for it.
QString JobDir::getInputFilePath() const
{
    if (i_propDir == nullptr)
        return QString();
    const QString dir = i_propDir->getString(QString::fromLatin1(PropJobDir::KEY_INPUT_DIR));
    const QString file = getFileName();
    if (!foundation::NameCheck::isSingleComponent(file))
        return QString();
    if (!dir.isEmpty())
        return dir + JobDirSEP + file;
    const QString path = _pathOf(file);
    // A link planted in the job folder must not lead the job (or its removal) elsewhere.
    const QFileInfo info(path);
    // A dangling link does not count as existing, so isSymLink is asked too; its canonical path is
    // empty and the link is refused. Both sides are made canonical before they are compared,
    // otherwise a job folder that is itself reached through a link would never match.
    if (info.exists() || info.isSymLink()) {
        const QString real = info.canonicalFilePath();
        const QString folder = QFileInfo(i_sThisDir).canonicalFilePath();
        if (real.isEmpty() || folder.isEmpty() || QFileInfo(real).path() != folder)
            return QString();
    }
    return path;
}

QString JobDir::getFileName() const
{
    return i_propDir == nullptr
               ? QString()
               : i_propDir->getString(QString::fromLatin1(PropJobDir::KEY_INPUT_FILE));
}

// The name to show for the job's input. A printer-command job has no spool document to ask, so it
// answers the file name at once. For other jobs the spool document's title replaces the file name
// when the format is PostScript and the title is not empty. When the document is absent or
// unreadable, the exception handler's answer decides between the file name and an empty string.
QString JobDir::getInputFileName()
{
    const QString file = getFileName();
    if (i_idxMethod == foundation::MethodLiteral::IDX_VQX)
        return file;
    QString result;
    try {
        BOOLEAN exists;
        if (!settings::AccessXml::isExistProperty(
                _pathOf(QString::fromLatin1(XmlSpool::MY_FILE_NAME)), exists) ||
            !exists.booleanValue())
            ExceptionUtil::abnormalReturn(QStringLiteral("no spool information"));
        const XmlSpool *spool = getSpoolInfo();
        if (spool == nullptr)
            ExceptionUtil::abnormalReturn(QStringLiteral("spool information unreadable"));
        // Only PostScript carries a title the operator gave the job; the titles other formats
        // report are technical (a PDF producer, an EPS bounding comment).
        const QString title = spool->getTitle();
        const QString candidate = title.isEmpty() ? file : title;
        result = spool->queryFormat() == XmlSpool::FORMAT_PS ? candidate : file;
    } catch (...) {
        result = foundation::SimpleExceptionHandler::handleCurrent() ? file : QString();
    }
    return result;
}

// A job with a recorded input folder reads its file where the client left it, outside the job
// folder; the sweeps then have no input of their own to spare.
bool JobDir::isDirectReadedJob() const
{
    return i_propDir != nullptr &&
           !i_propDir->getString(QString::fromLatin1(PropJobDir::KEY_INPUT_DIR)).isEmpty();
}

bool JobDir::isExistInputFile() const
{
    const QString path = getInputFilePath();
    return !path.isEmpty() && QFileInfo::exists(path);
}

bool JobDir::isExistDirProperty()
{
    std::lock_guard<std::recursive_mutex> guard(i_oLock);
    if (i_propDir == nullptr)
        return false;
    BOOLEAN exists;
    return i_propDir->isExistProperty(exists) && exists.booleanValue();
}

// Whether the folder's printer number still belongs to the same model: the registry's code and sub
// code for that number must equal those stored by setPrinterNo. The inner code is stored too but
// not compared. An unknown number or an absent registry gives false.
bool JobDir::isRegisteredPrinterDir()
{
    bool result = false;
    try {
        settings::AbModelControler *models = settings::Controlers::getModelControler();
        if (models == nullptr || i_propDir == nullptr)
            ExceptionUtil::abnormalReturn(QStringLiteral("no printer registry"));
        const std::shared_ptr<const foundation::IfPrinterEnv> env =
            models->getPrinter(getPrinterNo());
        result = env != nullptr &&
                 env->getCode() ==
                     i_propDir->getString(QString::fromLatin1(PropJobDir::KEY_MODEL_CODE)) &&
                 env->getSubCode() ==
                     i_propDir->getString(QString::fromLatin1(PropJobDir::KEY_MODEL_SUB_CODE));
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
        result = false;
    }
    return result;
}

// Looser than isRegisteredPrinterDir: the folder's printer number does not matter, and one
// registered printer with the same code and sub code is enough.
bool JobDir::isRegisteredModelDir()
{
    bool result = false;
    try {
        settings::AbModelControler *models = settings::Controlers::getModelControler();
        if (models == nullptr || i_propDir == nullptr)
            ExceptionUtil::abnormalReturn(QStringLiteral("no printer registry"));
        const QString code = i_propDir->getString(QString::fromLatin1(PropJobDir::KEY_MODEL_CODE));
        const QString sub =
            i_propDir->getString(QString::fromLatin1(PropJobDir::KEY_MODEL_SUB_CODE));
        for (int printerNo : models->getPrinterNoIterator()) {
            const auto env = models->getPrinter(printerNo);
            if (env != nullptr && env->getCode() == code && env->getSubCode() == sub) {
                result = true;
                break;
            }
        }
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
        result = false;
    }
    return result;
}

// Compares the number the spool document recorded with the core the application runs under now. A
// document that cannot be read, or that recorded no number, counts as a different core.
bool JobDir::isCurrentCore()
{
    bool result = false;
    try {
        const XmlSpool *spool = getSpoolInfo();
        if (spool == nullptr)
            ExceptionUtil::abnormalReturn(QStringLiteral("spool information unreadable"));
        const std::optional<int> spooled = spool->getSpooled();
        result = spooled.has_value() && *spooled == foundation::AppStat::getInstance().getCore();
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
        result = false;
    }
    return result;
}

// ---- documents ----

bool JobDir::_isExistDocument(const QString &name) const
{
    bool result = false;
    try {
        BOOLEAN exists;
        if (!settings::AccessXml::isExistProperty(_pathOf(name), exists))
            ExceptionUtil::abnormalReturn(QStringLiteral("cannot test ") + _pathOf(name));
        if (!exists.booleanValue())
            ExceptionUtil::abnormalReturn(QStringLiteral("no document ") + _pathOf(name));
        result = true;
    } catch (...) {
        // Reached both when the test itself failed and when the document is absent; in either case
        // the handler's answer becomes the result.
        result = foundation::SimpleExceptionHandler::handleCurrent();
    }
    return result;
}

// Looks for the named file alone, with retries, and not through AccessXml as _isExistDocument
// does. A test that fails counts as "not there" and throws nothing.
bool JobDir::_isExistPlain(const QString &name) const
{
    BOOLEAN exists;
    return FileOperation::isExistRetry(_pathOf(name), exists,
                                       SimpleExceptionHandler::getInstance()) &&
           exists.booleanValue();
}

// Defines the seven accessors of one document kind. get loads the file into the slot when the slot
// is empty; a failed load leaves it empty, so the next call tries again. create and set replace
// the slot without touching the disk, and pointers obtained before are dead afterwards. save
// writes the slot and fails when it is empty, while write puts a caller's document on disk and
// leaves the slot alone. Where the slot is replaced or dropped by create, set or dispose, the
// peeked tiling goes too, since it may describe the former edit document.
#define KELP_JOB_DOCUMENT(Doc, Name, slot, className, printerNo)                                   \
    jobmodel::Doc *JobDir::get##Name()                                                             \
    {                                                                                              \
        std::lock_guard<std::recursive_mutex> guard(i_oLock);                                      \
        if (slot == nullptr)                                                                       \
            slot = loadAs<jobmodel::Doc>(                                                          \
                _pathOf(QString::fromLatin1(jobmodel::Doc::MY_FILE_NAME)), printerNo);             \
        return slot.get();                                                                         \
    }                                                                                              \
    jobmodel::Doc *JobDir::create##Name()                                                          \
    {                                                                                              \
        std::lock_guard<std::recursive_mutex> guard(i_oLock);                                      \
        slot = newAs<jobmodel::Doc>(className, printerNo);                                         \
        i_oPeekedTiling.reset();                                                                   \
        return slot.get();                                                                         \
    }                                                                                              \
    void JobDir::set##Name(std::unique_ptr<jobmodel::Doc> document)                                \
    {                                                                                              \
        std::lock_guard<std::recursive_mutex> guard(i_oLock);                                      \
        slot = std::move(document);                                                                \
        i_oPeekedTiling.reset();                                                                   \
    }                                                                                              \
    bool JobDir::save##Name()                                                                      \
    {                                                                                              \
        std::lock_guard<std::recursive_mutex> guard(i_oLock);                                      \
        return slot != nullptr &&                                                                  \
               slot->saveProperty(_pathOf(QString::fromLatin1(jobmodel::Doc::MY_FILE_NAME)));      \
    }                                                                                              \
    bool JobDir::write##Name(jobmodel::Doc &document)                                              \
    {                                                                                              \
        std::lock_guard<std::recursive_mutex> guard(i_oLock);                                      \
        return document.saveProperty(_pathOf(QString::fromLatin1(jobmodel::Doc::MY_FILE_NAME)));   \
    }                                                                                              \
    bool JobDir::save##Name(std::unique_ptr<jobmodel::Doc> document)                               \
    {                                                                                              \
        std::lock_guard<std::recursive_mutex> guard(i_oLock);                                      \
        slot = std::move(document);                                                                \
        return save##Name();                                                                       \
    }                                                                                              \
    void JobDir::dispose##Name()                                                                   \
    {                                                                                              \
        std::lock_guard<std::recursive_mutex> guard(i_oLock);                                      \
        slot.reset();                                                                              \
        i_oPeekedTiling.reset();                                                                   \
    }

// The last argument is an expression that is evaluated at each load or creation, so an edit
// document gets the printer the folder names at that moment; set the printer number before asking
// for it. The other kinds pass 0.
KELP_JOB_DOCUMENT(XmlSpool, SpoolInfo, i_infSpool, "XmlSpool", 0)
KELP_JOB_DOCUMENT(XmlEdit, EditParam, i_prmEdit, "XmlEdit", getPrinterNo())
KELP_JOB_DOCUMENT(XmlRip, RipInfo, i_infRip, "XmlRip", 0)
KELP_JOB_DOCUMENT(XmlVqx, VqxInfo, i_infVqx, "XmlVqx", 0)
#undef KELP_JOB_DOCUMENT

bool JobDir::isExistSpoolInfo()
{
    return _isExistDocument(QString::fromLatin1(XmlSpool::MY_FILE_NAME));
}

bool JobDir::isExistEditParam()
{
    return _isExistDocument(QString::fromLatin1(XmlEdit::MY_FILE_NAME));
}

// Answers the tiling setting without building the whole edit document. A document already in
// memory wins, as it may hold changes not saved yet, and one without the setting counts as false.
// Otherwise the file's bytes are scanned and the answer is kept for later calls. No value means
// that nothing could be read.
std::optional<bool> JobDir::peekEditTiling()
{
    std::lock_guard<std::recursive_mutex> guard(i_oLock);
    if (i_prmEdit)
        return i_prmEdit->getTiling().value_or(false);
    if (!i_oPeekedTiling) {
        // The scan result is stored only when the bytes were read, so a file that is absent now is
        // tried again at the next call.
        const std::optional<QByteArray> bytes = AccessXml::readIntactBytes(
            _pathOf(QString::fromLatin1(XmlEdit::MY_FILE_NAME)));
        if (bytes)
            i_oPeekedTiling = XmlEdit::scanTiling(*bytes);
    }
    return i_oPeekedTiling;
}

// True only when the document in memory equals both the file and its backup on disk. Both must be
// plain files, and both are checked because the loader may restore the document from the backup; a
// stale backup could bring back older results. With no document in memory there is nothing to
// compare, so the answer is false.
bool JobDir::isRipInfoStored()
{
    std::lock_guard<std::recursive_mutex> guard(i_oLock);
    if (!i_infRip)
        return false;
    const QString path = _pathOf(QString::fromLatin1(XmlRip::MY_FILE_NAME));
    const QString bakPath = settings::AbXmlProperty::bakPathOf(path);
    return QFileInfo(path).isFile() && QFileInfo(bakPath).isFile()
        && AccessXml::equalsProperty(path, *i_infRip)
        && AccessXml::equalsProperty(bakPath, *i_infRip);
}

bool JobDir::isExistRipInfo()
{
    return _isExistPlain(QString::fromLatin1(XmlRip::MY_FILE_NAME));
}

bool JobDir::isExistVqxInfo()
{
    return _isExistDocument(QString::fromLatin1(XmlVqx::MY_FILE_NAME));
}

// Unlike the XML documents, this one is made from the folder path by createSpotInfo when the slot
// is empty. Null comes back only when its making failed, and the next call then tries again.
PropSpotInput *JobDir::getSpotInfo()
{
    std::lock_guard<std::recursive_mutex> guard(i_oLock);
    if (i_propSpot == nullptr)
        return createSpotInfo();
    return i_propSpot.get();
}

PropSpotInput *JobDir::createSpotInfo()
{
    std::lock_guard<std::recursive_mutex> guard(i_oLock);
    try {
        i_propSpot = std::make_unique<PropSpotInput>(i_sThisDir);
    } catch (...) {
        // When the constructor throws, the assignment has not happened and the former object would
        // still be in the slot; without this reset it would be returned as if newly made.
        i_propSpot.reset();
        foundation::SimpleExceptionHandler::handleCurrent();
    }
    return i_propSpot.get();
}

bool JobDir::saveSpotInfo()
{
    std::lock_guard<std::recursive_mutex> guard(i_oLock);
    return i_propSpot != nullptr && i_propSpot->saveProperty();
}

void JobDir::disposeSpotInfo()
{
    std::lock_guard<std::recursive_mutex> guard(i_oLock);
    i_propSpot.reset();
}

// ---- loggers ----

foundation::Logger *JobDir::_logger(std::unique_ptr<foundation::JobLogger> &slot, const char *file)
{
    std::lock_guard<std::recursive_mutex> guard(i_oLock);
    // The log object is made when it is first asked for, so a job that logs nothing makes none.
    // The logger returned belongs to the slot and must not be used after its dispose method ran; a
    // later request makes a new one.
    if (slot == nullptr)
        slot = std::make_unique<foundation::JobLogger>(_pathOf(QString::fromLatin1(file)));
    return slot->getLogger();
}

void JobDir::_disposeLogger(std::unique_ptr<foundation::JobLogger> &slot)
{
    std::lock_guard<std::recursive_mutex> guard(i_oLock);
    // The logger is closed while the slot still owns it; after the reset the pointer passed here
    // would be dead.
    if (slot != nullptr)
        foundation::LoggerUtil::disposeLogger(slot->getLogger());
    slot.reset();
}

foundation::Logger *JobDir::getPreRipLogger()
{
    return _logger(i_lgrPre, foundation::JobLogger::PRE_RIP_LOG);
}

foundation::Logger *JobDir::getRipLogger()
{
    return _logger(i_lgrRip, foundation::JobLogger::RIP_LOG);
}

foundation::Logger *JobDir::getVqxLogger()
{
    return _logger(i_lgrVqx, foundation::JobLogger::VQX_LOG);
}

void JobDir::disposePreRipLogger()
{
    _disposeLogger(i_lgrPre);
}

void JobDir::disposeRipLogger()
{
    _disposeLogger(i_lgrRip);
}

void JobDir::disposeVqxLogger()
{
    _disposeLogger(i_lgrVqx);
}

// ---- tile documents ----

QString JobDir::getTileInfoName(int scan, int feed)
{
    return XmlRip::getFileName(scan, feed);
}

// Puts a fresh document under the name in the cache and returns a pointer the cache owns. A
// document cached before under that name is destroyed, and pointers to it with it. The caller
// holds the lock.
XmlRip *JobDir::_createTileInfo(const QString &name, int scan, int feed)
{
    std::unique_ptr<XmlRip> doc = newAs<XmlRip>("XmlRip");
    if (doc == nullptr)
        return nullptr;
    doc->setTileNumber(QPoint(scan, feed));
    XmlRip *result = doc.get();
    i_infTile_m[name] = std::move(doc);
    return result;
}

// Looks in the cache, then on disk, and makes an empty document when neither has one. So a caller
// cannot learn from the result whether the tile had a document before; isExistTileInfo must be
// asked first for that. The caller holds the lock.
XmlRip *JobDir::_getTileInfo(const QString &name, int scan, int feed)
{
    const auto cached = i_infTile_m.find(name);
    if (cached != i_infTile_m.end() && cached->second != nullptr)
        return cached->second.get();
    BOOLEAN exists;
    // A failed test is kept apart from "no such file": treating it as absent would cache an empty
    // document, and a later save would write that over the real one.
    if (!FileOperation::isExist(_pathOf(name), exists, SimpleExceptionHandler::getInstance()))
        return nullptr;
    if (!exists.booleanValue())
        return _createTileInfo(name, scan, feed);
    std::unique_ptr<XmlRip> doc = loadAs<XmlRip>(_pathOf(name));
    if (doc == nullptr)
        return nullptr;
    XmlRip *result = doc.get();
    i_infTile_m[name] = std::move(doc);
    return result;
}

XmlRip *JobDir::getTileInfo(int scan, int feed)
{
    std::lock_guard<std::recursive_mutex> guard(i_oLock);
    return _getTileInfo(getTileInfoName(scan, feed), scan, feed);
}

// Lists the tiles from the folder itself, not from the cache, so documents not saved yet are left
// out. "TileInfo_02_11.xml" gives the point (2, 11); its ".bak" fills the third capture and is
// skipped, or the tile would appear twice.
QList<QPoint> JobDir::getTileInfoNumbers() const
{
    QList<QPoint> tiles;
    for (const QString &name : QDir(i_sThisDir).entryList(QDir::Files)) {
        const QRegularExpressionMatch found = tileInfoPattern().match(name);
        if (found.hasMatch() && found.captured(3).isEmpty())
            tiles.append(QPoint(found.captured(1).toInt(), found.captured(2).toInt()));
    }
    return tiles;
}

XmlRip *JobDir::createTileInfo(int scan, int feed)
{
    std::lock_guard<std::recursive_mutex> guard(i_oLock);
    return _createTileInfo(getTileInfoName(scan, feed), scan, feed);
}

void JobDir::setTileInfo(int scan, int feed, std::unique_ptr<XmlRip> document)
{
    std::lock_guard<std::recursive_mutex> guard(i_oLock);
    // Null takes the entry out instead of storing it, because isExistTileInfo counts a cache entry
    // as an existing document without looking at its pointer.
    if (document == nullptr)
        i_infTile_m.erase(getTileInfoName(scan, feed));
    else
        i_infTile_m[getTileInfoName(scan, feed)] = std::move(document);
}

// Goes through getTileInfo, so a tile not in the cache is first loaded, or made when it has no
// file; saving a tile nobody created therefore writes an empty document that carries just its
// number.
bool JobDir::_saveTileInfo(int scan, int feed)
{
    XmlRip *doc = getTileInfo(scan, feed);
    return doc != nullptr && doc->saveProperty(_pathOf(getTileInfoName(scan, feed)));
}

bool JobDir::saveTileInfo(int scan, int feed)
{
    std::lock_guard<std::recursive_mutex> guard(i_oLock);
    return _saveTileInfo(scan, feed);
}

// A null document only clears the cache entry here; the save that follows then works on what the
// disk holds, or on a new document.
bool JobDir::saveTileInfo(int scan, int feed, std::unique_ptr<XmlRip> document)
{
    std::lock_guard<std::recursive_mutex> guard(i_oLock);
    setTileInfo(scan, feed, std::move(document));
    return _saveTileInfo(scan, feed);
}

// A cached document counts as existing even when it was never saved, and getTileInfo caches the
// ones it makes. After such a call this answers true although the folder holds no file.
bool JobDir::isExistTileInfo(int scan, int feed)
{
    std::lock_guard<std::recursive_mutex> guard(i_oLock);
    const QString name = getTileInfoName(scan, feed);
    if (i_infTile_m.count(name) != 0)
        return true;
    BOOLEAN exists;
    return FileOperation::isExist(_pathOf(name), exists, SimpleExceptionHandler::getInstance()) &&
           exists.booleanValue();
}

// Drops the memory copy only. Changes not saved are lost, and the next getTileInfo reads the file
// again.
void JobDir::disposeTileInfo(int scan, int feed)
{
    std::lock_guard<std::recursive_mutex> guard(i_oLock);
    i_infTile_m.erase(getTileInfoName(scan, feed));
}

void JobDir::disposeAllTileInfo()
{
    std::lock_guard<std::recursive_mutex> guard(i_oLock);
    i_infTile_m.clear();
}

// ---- removal ----

bool JobDir::_removeInside(const QString &name)
{
    // Only a bare entry name is accepted, so a path or a parent reference cannot lead the removal
    // out of the folder.
    if (!foundation::NameCheck::isSingleComponent(name))
        return false;
    const QString path = _pathOf(name);
    const QFileInfo info(path);
    // The entry itself must sit in this folder, which must be a folder and not a link to one
    // elsewhere; a link is removed as a link, never followed. Nothing here resolves links.
    const QString folder = QDir::cleanPath(i_sThisDir);
    if (!FileOperation::isInsideWithoutLinks(folder, QFileInfo(folder).absolutePath()))
        return false;
    // An entry that is already gone counts as removed, so a removal can be repeated. exists()
    // follows links and says no for a dangling one, hence the second test: such a link must still
    // be deleted.
    if (!info.exists() && !info.isSymLink())
        return true;
    return FileOperation::removePathsGcRetry(path, SimpleExceptionHandler::getInstance());
}

// Removes the entries of the folder whose names the given test picks. The caller drops cached
// documents first and holds the lock.
bool JobDir::_removeMatching(bool (*select)(const QString &name))
{
    const std::optional<QStringList> names =
        FileOperation::getFileList(i_sThisDir, SimpleExceptionHandler::getInstance());
    if (!names)
        return true;
    // The job's own input may carry any name the client chose; it is never a tile file.
    const QString input = isDirectReadedJob() ? QString() : getFileName();
    for (const QString &name : *names) {
        if (!select(name))
            continue;
        // An input named "Tile_01_02.ps" passes isTileFileName, yet it must stay; case is ignored
        // so that a differently written name of the same file is spared too.
        if (!input.isEmpty() && name.compare(input, Qt::CaseInsensitive) == 0)
            continue;
        _removeInside(name);
    }
    return true;
}

// The memory copy goes first, so that no later get answers with the removed results. The backup is
// removed even when removing the document failed, because its call stands before the "&&"; the
// result is true only when both are gone.
bool JobDir::removeRipInfo()
{
    std::lock_guard<std::recursive_mutex> guard(i_oLock);
    disposeRipInfo();
    const QString name = QString::fromLatin1(XmlRip::MY_FILE_NAME);
    const bool removed = _removeInside(name);
    // The loader restores a missing document from its backup, which would bring the removed
    // results back on the next read.
    return _removeInside(settings::AbXmlProperty::bakPathOf(name)) && removed;
}

// Removes tile documents and their backups but leaves the raster files. The cache is emptied
// first, otherwise getTileInfo would go on answering with documents whose files are gone.
bool JobDir::removeTileInfoFiles()
{
    std::lock_guard<std::recursive_mutex> guard(i_oLock);
    disposeAllTileInfo();
    return _removeMatching(&isTileInfoName);
}

// Like removeTileInfoFiles, but takes the tiles' raster files as well.
bool JobDir::removeTileFiles()
{
    std::lock_guard<std::recursive_mutex> guard(i_oLock);
    disposeAllTileInfo();
    return _removeMatching(&isTileFileName);
}

// Clears what cut-off work left behind, in three passes: staging entries in the work folder,
// preview pages there that the job folder holds whole, and raster files in the job folder that no
// document records. It goes by names and recorded sizes and does not test whether work is going
// on. The list returned names what was really removed, relative to the job folder, with the work
// folder's name in front of its entries.
QStringList JobDir::removeInterruptedWork()
{
    std::lock_guard<std::recursive_mutex> guard(i_oLock);
    QStringList removed;
    const QString work = QString::fromLatin1(WORK_DIR);
    const QDir workDir(getWrkDir());
    // Names only, matched here (no pattern compiled per call); a missing work folder has none.
    // During a listing the scope's read of the folder serves.
    std::optional<QStringList> workNames =
        foundation::DurableFile::LeftoverScope::folderNames(getWrkDir());
    QStringList staging = workNames ? std::move(*workNames)
                                    : workDir.entryList(QDir::Dirs | QDir::Files
                                                        | QDir::NoDotAndDotDot | QDir::Hidden
                                                        | QDir::System);
    // Copied before the filter below shortens the list: the preview pages looked for later do not
    // carry the staging prefixes and would be lost from it.
    const QStringList workEntries = staging;
    staging.removeIf([](const QString &name) {
        return !name.startsWith(QLatin1String("gs-"), Qt::CaseInsensitive)
            && !name.startsWith(QLatin1String("bmf-"), Qt::CaseInsensitive);
    });
    // Whether the work folder is a real folder directly inside the job folder and not a link. It
    // is asked again before each removal there, so a work folder replaced by a link halfway is no
    // longer touched.
    const auto workInside = [this] {
        return FileOperation::isInsideWithoutLinks(QDir::cleanPath(getWrkDir()),
                                                   QFileInfo(getThisDir()).absolutePath());
    };
    for (const QString &name : staging) {
        const QString path = workDir.filePath(name);
        // A link is removed as a link; only the work folder's own entries are touched.
        if (!workInside())
            break;
        // An entry that cannot be removed is left out of the list and the loop goes on with the
        // next.
        if (FileOperation::removePathsGcRetry(path, SimpleExceptionHandler::getInstance()))
            removed << work + QLatin1Char('/') + name;
    }
    // The engine's preview pages an older build left beside the job's own page files: the
    // preview inspection now removes each page once the job's "pageNNN.ppx" is whole, and so
    // does this for a page whose own file is whole. A page whose own file is missing or short
    // keeps its copy; only a job whose work folder holds such a name has its spool document
    // looked at.
    const auto isPreviewPage = [](const QString &name) {
        return name.endsWith(QLatin1String(".bmf"), Qt::CaseInsensitive);
    };
    if (std::any_of(workEntries.cbegin(), workEntries.cend(), isPreviewPage)
        && isExistSpoolInfo()) {
        const XmlSpool *spool = getSpoolInfo();
        const QString base = spool ? spool->queryBmfFileBase() : QString();
        // The least size of a whole page: scan times feed records of RECORD_SIZE bytes. The first
        // factor is widened before multiplying, as 50000 by 50000 is already 2500000000 and would
        // overflow a 32-bit int. A negative size becomes 0, which the loop below takes as unknown.
        const qint64 pageBytes = spool ? qint64(std::max(spool->queryPreviewScan(), 0))
                * std::max(spool->queryPreviewFeed(), 0) * BmfUtil::RECORD_SIZE
                                       : 0;
        // The base is escaped since it may hold characters with a meaning in a pattern: for the
        // base "a.b", "a.b_012.bmf" matches as page 12, but "axb_012.bmf" does not.
        const QRegularExpression page(QLatin1Char('^') + QRegularExpression::escape(base)
                                      + QStringLiteral("_(\\d{3,})\\.bmf$"));
        for (const QString &name : workEntries) {
            const QRegularExpressionMatch match = page.match(name);
            // An unreadable spool document leaves the base empty and so ends here, which is why
            // the spool pointer can be used below without a test. With a page size of 0 even an
            // empty page file would pass as whole, so that is skipped too.
            if (base.isEmpty() || pageBytes <= 0 || !match.hasMatch() || !workInside())
                continue;
            const int number = match.captured(1).toInt();
            const QFileInfo own(getThisDir() + QLatin1Char('/') + BmfIo::getPpxFileName(number));
            // The copy goes only when the job's own page is a plain file, no link, and at least
            // the full size, and the page number lies within the document. Digits too long for an
            // int give 0 from toInt and fail the lower bound.
            if (number < 1 || number > spool->queryPages() || !own.isFile() || own.isSymLink()
                || own.size() < pageBytes || !QFileInfo(workDir.filePath(name)).isFile())
                continue;
            if (FileOperation::removePathsGcRetry(workDir.filePath(name),
                                                  SimpleExceptionHandler::getInstance()))
                removed << work + QLatin1Char('/') + name;
        }
    }

    // Raster files a document does not record: page files "<base>_NNN.cmyk" / ".bin" (and the
    // temporary copies of a write that was cut off) while the RIP document records no size of
    // that kind, tile files "Tile_CC_RR.*" while their tile document is missing or records none;
    // and beside recorded ones, the temporaries ("<file>.XXXXXX") of writes cut off before their
    // rename.
    const auto isTemporary = [](const QString &name) {
        // Seven is the length of the suffix, a dot and six characters; what stands before it must
        // be a file name of its own, so a name of seven characters or fewer cannot be a temporary.
        return name.size() > 7
            && foundation::DurableFile::isLeftoverOf(name, name.left(name.size() - 7));
    };
    // Two groups of patterns: files matching the first are removed whether finished or temporary,
    // those matching the second only when they are temporaries.
    QList<QRegularExpression> pageFiles;
    QList<QRegularExpression> recordedPageFiles;
    if (isExistRipInfo()) {
        // Each kind goes into a group by its recorded size, and a size not recorded counts as 0.
        // With the CMYK size recorded and the binary size not, finished ".cmyk" pages stay and
        // ".bin" pages go. When the document is absent or unreadable both groups stay empty, and
        // no page file is touched.
        if (const XmlRip *rip = getRipInfo()) {
            const auto pattern = [](const QString &first) {
                // "<base>_001.<extension>": any page of that base and extension.
                const qsizetype cut = first.lastIndexOf(QLatin1Char('_'));
                // For "job_001.cmyk" the cut falls at 3 and the dot at 7, giving the pattern
                // "^job_\d{3,}\.cmyk(\..*)?$". It takes "job_012.cmyk" and also
                // "job_012.cmyk.Ab12Cd". The last underscore is the one used, so a base that holds
                // underscores itself stays whole.
                const qsizetype dot = first.lastIndexOf(QLatin1Char('.'));
                return QRegularExpression(
                    QLatin1Char('^') + QRegularExpression::escape(first.left(cut + 1))
                        + QStringLiteral("\\d{3,}")
                        + QRegularExpression::escape(first.mid(dot)) + QStringLiteral("(\\..*)?$"),
                    QRegularExpression::CaseInsensitiveOption);
            };
            (rip->getCmykFileSize().value_or(0) == 0 ? pageFiles : recordedPageFiles)
                << pattern(rip->queryCmykFileName(1));
            (rip->getBinaryFileSize().value_or(0) == 0 ? pageFiles : recordedPageFiles)
                << pattern(rip->queryBinaryFileName(1));
        }
    }
    // The captures are scan, feed and kind; the optional tail lets the temporaries match too.
    // "Tile_02_05.cmyk" gives scan 2, feed 5 and the kind "cmyk".
    static const QRegularExpression tileFile(
        QStringLiteral("^Tile_(\\d{2,})_(\\d{2,})\\.(cmyk|bin)(\\..*)?$"),
        QRegularExpression::CaseInsensitiveOption);
    // Names only: what matches below is looked at before it is removed. During a listing the
    // folder's one read for leftovers serves here too.
    std::optional<QStringList> names =
        foundation::DurableFile::LeftoverScope::folderNames(i_sThisDir);
    // Outside a listing there is no shared read to use, so the folder is read here; when that
    // fails as well, the loop below has no names to go through.
    if (!names)
        names = FileOperation::getNameList(i_sThisDir, SimpleExceptionHandler::getInstance());
    // The job's own input may carry any name the client chose; it is never removed.
    const QString input = isDirectReadedJob() ? QString() : getFileName();
    for (const QString &name : names.value_or(QStringList())) {
        if (!input.isEmpty() && name.compare(input, Qt::CaseInsensitive) == 0)
            continue;
        const auto matches = [&name](const QList<QRegularExpression> &kinds) {
            return std::any_of(kinds.cbegin(), kinds.cend(), [&name](const QRegularExpression &re) {
                return re.match(name).hasMatch();
            });
        };
        // An unrecorded kind loses its files in whatever state they are, a recorded kind only its
        // temporaries.
        bool orphan = matches(pageFiles) || (isTemporary(name) && matches(recordedPageFiles));
        const QRegularExpressionMatch tile = tileFile.match(name);
        // A temporary is left over whatever the tile document records, so it is settled here
        // without loading that document.
        if (!orphan && tile.hasMatch() && isTemporary(name)) {
            orphan = true;
        } else if (!orphan && tile.hasMatch()) {
            const int scan = tile.captured(1).toInt();
            const int feed = tile.captured(2).toInt();
            const bool cmyk = tile.captured(3).compare(QLatin1String("cmyk"), Qt::CaseInsensitive)
                == 0;
            // Existence is asked first, because getTileInfo makes and caches an empty document for
            // a tile that has none. Null therefore means either no document or one that cannot be
            // read, and the next lines tell these apart.
            const XmlRip *info = isExistTileInfo(scan, feed) ? getTileInfo(scan, feed) : nullptr;
            orphan = info
                && (cmyk ? info->getCmykFileSize() : info->getBinaryFileSize()).value_or(0) == 0;
            // A tile without a document loses its raster file. One whose document is there but
            // cannot be read keeps it, since nothing shows that the file is unrecorded.
            orphan = orphan || !isExistTileInfo(scan, feed);
        }
        // The name alone is not enough: a folder that happens to match stays. Only what was really
        // removed enters the list.
        if (orphan && QFileInfo(_pathOf(name)).isFile() && _removeInside(name))
            removed << name;
    }
    return removed;
}

// Lets go of everything held in memory and leaves the files on disk alone; changes not saved
// before are lost. With the folder properties gone, getPrinterNo answers 0, the name and path
// getters answer empty strings and savePropDir fails, so save first and treat the object as
// finished afterwards. The dispose calls take the lock again, which the recursive mutex allows.
void JobDir::disposeAll()
{
    std::lock_guard<std::recursive_mutex> guard(i_oLock);
    i_propDir.reset();
    disposePreRipLogger();
    disposeRipLogger();
    disposeVqxLogger();
    disposeSpoolInfo();
    disposeRipInfo();
    disposeAllTileInfo();
    disposeEditParam();
    disposeVqxInfo();
    disposeSpotInfo();
}

} // namespace kelp::jobstore
