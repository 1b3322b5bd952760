#include "jobstore/JobInput.h"

#include "jobstore/IfJobTabler.h"
#include "jobstore/JobDir.h"

#include "jobmodel/PropJobDir.h"

#include "settings/XmlEnv.h"

#include "foundation/files/DurableFile.h"
#include "foundation/lang/ExceptionUtil.h"
#include "foundation/files/FileOperation.h"
#include "foundation/logging/MsgLocalizer.h"
#include "foundation/lang/NameCheck.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

#include <algorithm>

namespace kelp::jobstore {

using foundation::ExceptionUtil;
using foundation::FileOperation;
using jobmodel::PropJobDir;

namespace {

QString jobInputText(const char *key, const QString &argument)
{
    return foundation::MsgLocalizer::getFormatString(QString::fromLatin1(key),
                                                     QVariantList{argument});
}

// What Java's Integer.parseInt accepts: an optional sign, then decimal digits, within int.
bool isDecimalInteger(const QString &text)
{
    const qsizetype start = (text.startsWith(QLatin1Char('+')) || text.startsWith(QLatin1Char('-')))
                                ? 1
                                : 0;
    if (text.size() <= start)
        return false;
    for (qsizetype i = start; i < text.size(); ++i)
        if (text.at(i) < QLatin1Char('0') || text.at(i) > QLatin1Char('9'))
            return false;
    bool ok = false;
    text.toInt(&ok);
    return ok;
}

// Names the job folder uses for itself: an input stored under one of them would be overwritten
// by the job's own files moments later, and the client's data lost.
bool isOwnName(const QString &name)
{
    static const char *const c_own[] = {"JobDir.properties", "SpoolInfo.xml", "EditParam.xml",
                                        "RipInfo.xml", "VqxInfo.xml", "SpotInput.properties",
                                        "wrk"};
    QString plain = name;
    if (plain.endsWith(QStringLiteral(".bak"), Qt::CaseInsensitive))
        plain.chop(4);
    for (const char *own : c_own)
        if (plain.compare(QLatin1String(own), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// A backslash is part of a name here, not a separator: "back\\slash.ps" is one file.
QString fileNameOf(const QString &path)
{
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

QString parentOf(const QString &path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : path.left(slash);
}

QString workPath(const QString &jobFolder, const char *name)
{
    return jobFolder + QLatin1Char('/') + QLatin1String(JobDir::WORK_DIR) + QLatin1Char('/')
        + QLatin1String(name);
}

// Writes where the file comes from and its name in the job folder, and makes the note and the
// folders leading to it durable: a power cut after the file has moved still finds the note.
// False when the note could not be written whole and synced (the file then stays where it is).
bool writeTakenNote(const QString &jobFolder, const QString &from, const QString &name)
{
    const QString note = workPath(jobFolder, JobInput::TAKEN_NOTE);
    if (!QDir().mkpath(QFileInfo(note).path()) || FileOperation::isAnyEntry(note))
        return false;
    const QByteArray bytes =
        QJsonDocument(QJsonObject{{QStringLiteral("from"), from}, {QStringLiteral("name"), name}})
            .toJson(QJsonDocument::Compact);
    // The job's own documents wait for the intake's batch; the note cannot wait for it.
    if (!foundation::DurableFile::writeNow(note, bytes))
        return false;
    if (!foundation::DurableFile::syncFolder(jobFolder)
        || !foundation::DurableFile::syncFolder(parentOf(jobFolder))) {
        QFile::remove(note);
        return false;
    }
    return true;
}

// Where a job folder's taken file came from, as its note or, without one, its property file
// tells.
struct TakenOrigin {
    bool bKnown = false;  // the folder tells whether it took a hot-folder file
    bool bHot = false;
    // Told by the property file alone, of a file the printer-driver port numbered: the number
    // was dropped in the job and is not known any more.
    bool bNumbered = false;
    QString sFrom;
    QString sName;
    // The job's property file was read: it names the job's input as well.
    bool bProperty = false;
};

// A name the job folder may hold its taken input under: one component that is none of the
// job's own files.
bool isInputName(const QString &name)
{
    return foundation::NameCheck::isSingleComponent(name) && !isOwnName(name);
}

// Whether a note tells of this job's own input: its name is one the intake gives the file it
// takes from its origin (the origin's name, or that name without the driver port's number),
// and the name the property file keeps, where there is one.
bool isOwnInputNote(const TakenOrigin &note, const QString &storedName)
{
    const QString origin = fileNameOf(note.sFrom);
    if (!isInputName(note.sName) || !foundation::NameCheck::isSingleComponent(origin))
        return false;
    if (note.sName != origin && note.sName != JobInput::stripNumericExtension(origin))
        return false;
    return storedName.isEmpty() || storedName == note.sName;
}

TakenOrigin readStoredOrigin(const QString &jobFolder)
{
    TakenOrigin origin;
    const QString prop = jobFolder + QLatin1Char('/') + PropJobDir::getFileName();
    if (!FileOperation::isAnyEntry(prop) && !FileOperation::isAnyEntry(prop + QStringLiteral(".bak")))
        return origin;
    try {
        const PropJobDir stored(jobFolder);
        origin.bKnown = origin.bProperty = true;
        origin.bHot = stored.getBoolean(QString::fromLatin1(PropJobDir::KEY_THROUGH_HOT));
        origin.sName = stored.getString(QString::fromLatin1(PropJobDir::KEY_INPUT_FILE));
        origin.bNumbered =
            stored.getBoolean(QString::fromLatin1(PropJobDir::KEY_THROUGH_PRINTER_DRIVER));
        origin.sFrom = stored.getString(QString::fromLatin1(PropJobDir::KEY_THROUGH_HOT_DIR))
            + QLatin1Char('/') + origin.sName;
    } catch (...) {
        // An unreadable property file tells nothing.
        origin = TakenOrigin();
    }
    return origin;
}

TakenOrigin readTakenOrigin(const QString &jobFolder)
{
    const TakenOrigin stored = readStoredOrigin(jobFolder);
    QFile file(workPath(jobFolder, JobInput::TAKEN_NOTE));
    if (FileOperation::isPlainFile(file.fileName()) && file.open(QIODevice::ReadOnly)) {
        const QJsonObject object = QJsonDocument::fromJson(file.read(64 * 1024)).object();
        TakenOrigin note;
        note.sFrom = object.value(QStringLiteral("from")).toString();
        note.sName = object.value(QStringLiteral("name")).toString();
        note.bKnown = note.bHot = !note.sFrom.isEmpty() && !note.sName.isEmpty();
        // A note that is not of the job's own input file is no note: the property file tells,
        // else nothing does.
        note.bProperty = stored.bProperty;
        if (note.bKnown
            && isOwnInputNote(note, stored.bKnown && stored.bHot ? stored.sName : QString()))
            return note;
    }
    return stored;
}

// The job folder's files that are none of its own: where the origin is unknown, any of them
// may be the only copy of a client's file.
QString firstForeignFile(const QString &jobFolder)
{
    const QFileInfoList entries = QDir(jobFolder).entryInfoList(
        QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo &entry : entries)
        if (!isOwnName(entry.fileName()))
            return entry.filePath();
    return QString();
}

// The hot folder a taken file goes back to, as the resolved path the move opens: the folder is
// named as a real folder below the hot-folder root (no link, no "." or ".." on the way), and
// its resolved path lies below the root's. Empty when it is none.
QString resolvedHotFolder(const QString &hotFolder)
{
    const settings::XmlEnv *env = settings::XmlEnv::getInstance();
    if (!env || hotFolder.isEmpty() || QDir::cleanPath(hotFolder) != hotFolder
        || !FileOperation::isOwnFolderInside(hotFolder, env->queryHotRootDir())
        || !QFileInfo(hotFolder).isDir())
        return QString();
    const QString real = QFileInfo(hotFolder).canonicalFilePath();
    const QString root = QFileInfo(env->queryHotRootDir()).canonicalFilePath();
    if (real.isEmpty() || root.isEmpty() || !real.startsWith(root + QLatin1Char('/')))
        return QString();
    return real;
}

// The job's key: the name of its folder.
QString keyOf(const QString &jobFolder)
{
    return fileNameOf(QDir::cleanPath(jobFolder));
}

} // namespace

bool JobInput::isHotFolderInput(const QString &path)
{
    const settings::XmlEnv *env = settings::XmlEnv::getInstance();
    if (!env)
        return false;
    const QString root = env->queryHotRootDir_();
    // Without a root every path would match.
    if (root.size() <= 1)
        return false;
    return path.toUpper().startsWith(root.toUpper());
}

QString JobInput::stripNumericExtension(const QString &name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // A dot at the start would leave no name at all, and the job folder itself as the target.
    if (dot <= 0 || dot >= name.size() - 1)
        return name;
    return isDecimalInteger(name.mid(dot + 1)) ? name.left(dot) : name;
}

void JobInput::place(JobDir &job, const QString &path, bool forceCopy, bool stripNumeric,
                     Placed &placed)
{
    PropJobDir *prop = job.getPropDir();
    if (!prop)
        ExceptionUtil::abnormalReturn(job.getThisDir() + QStringLiteral(": property file"));
    const QString name = fileNameOf(path);
    // A name the job's property file cannot give back as one file name (a control character,
    // a backslash) would leave the job without its input: refused before anything moves.
    if (!foundation::NameCheck::isSingleComponent(name))
        ExceptionUtil::abnormalReturn(QStringLiteral("input [") + path + QLatin1Char(']'));
    if (isHotFolderInput(path)) {
        prop->set(QString::fromLatin1(PropJobDir::KEY_THROUGH_HOT), true);
        prop->set(QString::fromLatin1(PropJobDir::KEY_THROUGH_HOT_DIR), parentOf(path));
        QString target = name;
        if (stripNumeric) {
            target = stripNumericExtension(name);
            if (target != name)
                prop->set(QString::fromLatin1(PropJobDir::KEY_THROUGH_PRINTER_DRIVER), true);
        }
        if (isOwnName(target))
            ExceptionUtil::abnormalReturn(QStringLiteral("input named like a job file [") + path
                                          + QLatin1Char(']'));
        IfJobTabler::getInstance().showQuietInfo(jobInputText("IJ1_JOB003_SPL_MOVE", target));
        const QString moved = job.getThisDir() + QLatin1Char('/') + target;
        // The file leaves its hot folder only once its job folder tells where it came from.
        if (!writeTakenNote(job.getThisDir(), path, target))
            ExceptionUtil::abnormalReturn(job.getThisDir() + QStringLiteral(": taken note"));
        if (!FileOperation::moveFileRetry(path, moved)) {
            // A move that gave up half way may have left the file at either end.
            if (QFileInfo::exists(moved) && !QFileInfo::exists(path)) {
                placed.sMovedFrom = path;
                placed.sMovedTo = moved;
            }
            ExceptionUtil::abnormalReturn(path);
        }
        placed.sMovedFrom = path;
        placed.sMovedTo = moved;
        // What the move took is checked where it now lies, in the job's own folder, rather than
        // its name in the shared folder twice: a link or other special file swapped in after
        // the watcher looked goes back, unread.
        if (!FileOperation::isPlainFile(moved))
            ExceptionUtil::abnormalReturn(QStringLiteral("no plain file [") + path
                                          + QLatin1Char(']'));
        job.setInputFilePath(moved);
        if (job.getInputFilePath() != moved)
            ExceptionUtil::abnormalReturn(QStringLiteral("input name not kept [") + path
                                          + QLatin1Char(']'));
        return;
    }
    if (forceCopy) {
        if (isOwnName(name))
            ExceptionUtil::abnormalReturn(QStringLiteral("input named like a job file [") + path
                                          + QLatin1Char(']'));
        IfJobTabler::getInstance().showQuietInfo(jobInputText("IJ1_JOB004_SPL_COPY", name));
        const QString copied = job.getThisDir() + QLatin1Char('/') + name;
        if (!FileOperation::copyFileRetry(path, copied))
            ExceptionUtil::abnormalReturn(path);
        job.setInputFilePath(copied);
        return;
    }
    job.setInputFilePath(path);
}

QString JobInput::stagingName(const QString &key)
{
    return QLatin1String(STAGING_PREFIX) + key;
}

bool JobInput::isStagingName(const QString &name)
{
    return name.startsWith(QLatin1String(STAGING_PREFIX));
}

bool JobInput::_moveBack(const QString &file, const QString &origin, const QString &key)
{
    const QString folder = resolvedHotFolder(parentOf(origin));
    const QString name = fileNameOf(origin);
    if (folder.isEmpty() || !foundation::NameCheck::isSingleComponent(name))
        return false;
    // What a give-back of this job killed on its way left: never a whole file, as the whole
    // file is still in the job folder. A live one is held and stays.
    foundation::DurableFile::removeLeftovers(folder + QLatin1Char('/') + stagingName(key));
    return FileOperation::moveFileInto(file, folder, name, stagingName(key));
}

bool JobInput::giveBack(const Placed &placed, const QString &errFolder, const QString &key)
{
    // A link counts as there even where it leads nowhere: it goes back like a file.
    if (placed.sMovedTo.isEmpty() || !FileOperation::isAnyEntry(placed.sMovedTo))
        return true;
    // Never over a file that took the name meanwhile: the move back refuses a taken name.
    if (_moveBack(placed.sMovedTo, placed.sMovedFrom, key))
        return true;
    if (errFolder.isEmpty() || !FileOperation::isAnyEntry(placed.sMovedTo))
        return !FileOperation::isAnyEntry(placed.sMovedTo);
    // The error folder takes the file only as a real folder of the job root.
    const settings::XmlEnv *env = settings::XmlEnv::getInstance();
    const QString keyFolder = errFolder + key;
    if (!env || !FileOperation::isOwnFolderInside(keyFolder, env->getJobRootDirectory()))
        return false;
    const QString target = keyFolder + QLatin1Char('/') + fileNameOf(placed.sMovedFrom);
    if (FileOperation::isAnyEntry(target) || !FileOperation::moveFile(placed.sMovedTo, target))
        return false;
    // The next start gives it back to its hot folder from there.
    (void)writeTakenNote(keyFolder, placed.sMovedFrom, fileNameOf(placed.sMovedFrom));
    IfJobTabler::getInstance().showWarning(foundation::MsgLocalizer::getFormatString(
        QStringLiteral("IJ2_JOB037_TAKEN_KEPT"),
        QVariantList{fileNameOf(placed.sMovedFrom), QDir::toNativeSeparators(target)}));
    return true;
}

JobInput::Taken JobInput::giveBackTaken(const QString &jobFolder, QString *file)
{
    const TakenOrigin origin = readTakenOrigin(jobFolder);
    // Without a word of its origin, a file that is none of the job's own may be the only copy
    // of a client's file; so with a word that names none of them.
    const auto keepForeign = [&jobFolder, file]() {
        const QString foreign = firstForeignFile(jobFolder);
        if (foreign.isEmpty())
            return Taken::NONE;
        if (file)
            *file = foreign;
        return Taken::KEPT;
    };
    if (!origin.bKnown)
        return keepForeign();
    if (!origin.bHot)
        return Taken::NONE;
    if (!isInputName(origin.sName))
        return keepForeign();
    const QString input = jobFolder + QLatin1Char('/') + origin.sName;
    // Never moved in, or back already; unless the note alone tells, and another file stands in
    // the folder of an intake cut short before its property file was written.
    if (!FileOperation::isAnyEntry(input))
        return origin.bProperty ? Taken::NONE : keepForeign();
    if (file)
        *file = input;
    if (!FileOperation::isPlainFile(input))
        return Taken::KEPT;
    QString back = origin.sFrom;
    if (origin.bNumbered) {
        // Back under a name of the port's form, so that the hot folder takes it in again as the
        // same driver print: the first number free there.
        back.clear();
        for (int number = 1; number <= 9999 && back.isEmpty(); ++number) {
            const QString numbered =
                origin.sFrom + QStringLiteral(".%1").arg(number, 4, 10, QLatin1Char('0'));
            if (!FileOperation::isAnyEntry(numbered))
                back = numbered;
        }
        if (back.isEmpty())
            return Taken::KEPT;
    }
    // Where the file is tells, not the move's answer: a move whose last sync failed has still
    // put the file back.
    (void)_moveBack(input, back, keyOf(jobFolder));
    if (FileOperation::isAnyEntry(input))
        return Taken::KEPT;
    if (file)
        *file = back;
    return Taken::RETURNED;
}

bool JobInput::markRejected(const QString &jobFolder)
{
    const QString mark = workPath(jobFolder, REJECTED_MARK);
    if (!QDir().mkpath(QFileInfo(mark).path()))
        return false;
    QFile file(mark);
    return file.open(QIODevice::WriteOnly) && file.flush();
}

bool JobInput::isRejected(const QString &jobFolder)
{
    return FileOperation::isPlainFile(workPath(jobFolder, REJECTED_MARK));
}

} // namespace kelp::jobstore
