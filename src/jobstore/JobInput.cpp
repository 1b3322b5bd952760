#include "jobstore/JobInput.h"

#include "jobstore/IfJobTabler.h"
#include "jobstore/JobDir.h"

#include "jobmodel/PropJobDir.h"

#include "settings/XmlEnv.h"

#include "foundation/DurableFile.h"
#include "foundation/ExceptionUtil.h"
#include "foundation/FileOperation.h"
#include "foundation/MsgLocalizer.h"
#include "foundation/NameCheck.h"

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
};

TakenOrigin readTakenOrigin(const QString &jobFolder)
{
    TakenOrigin origin;
    QFile note(workPath(jobFolder, JobInput::TAKEN_NOTE));
    if (FileOperation::isPlainFile(note.fileName()) && note.open(QIODevice::ReadOnly)) {
        const QJsonObject object = QJsonDocument::fromJson(note.read(64 * 1024)).object();
        origin.sFrom = object.value(QStringLiteral("from")).toString();
        origin.sName = object.value(QStringLiteral("name")).toString();
        origin.bKnown = origin.bHot = !origin.sFrom.isEmpty() && !origin.sName.isEmpty();
        if (origin.bKnown)
            return origin;
    }
    const QString prop = jobFolder + QLatin1Char('/') + PropJobDir::getFileName();
    if (!FileOperation::isAnyEntry(prop) && !FileOperation::isAnyEntry(prop + QStringLiteral(".bak")))
        return origin;
    try {
        const PropJobDir stored(jobFolder);
        origin.bKnown = true;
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

bool JobInput::giveBack(const Placed &placed, const QString &errFolder, const QString &key)
{
    // A link counts as there even where it leads nowhere: it goes back like a file.
    if (placed.sMovedTo.isEmpty() || !FileOperation::isAnyEntry(placed.sMovedTo))
        return true;
    if (!FileOperation::isAnyEntry(placed.sMovedFrom) && FileOperation::moveFile(placed.sMovedTo,
                                                                  placed.sMovedFrom))
        return true;
    if (errFolder.isEmpty())
        return false;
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
    return true;
}

JobInput::Taken JobInput::giveBackTaken(const QString &jobFolder, QString *file)
{
    const TakenOrigin origin = readTakenOrigin(jobFolder);
    if (!origin.bKnown) {
        // Without a word of its origin, a file that is none of the job's own may be the only
        // copy of a client's file.
        const QFileInfoList entries = QDir(jobFolder).entryInfoList(
            QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
        for (const QFileInfo &entry : entries) {
            if (!isOwnName(entry.fileName())) {
                if (file)
                    *file = entry.filePath();
                return Taken::KEPT;
            }
        }
        return Taken::NONE;
    }
    if (!origin.bHot || !foundation::NameCheck::isSingleComponent(origin.sName))
        return Taken::NONE;
    const QString input = jobFolder + QLatin1Char('/') + origin.sName;
    // Never moved in, or back already.
    if (!FileOperation::isAnyEntry(input))
        return Taken::NONE;
    if (file)
        *file = input;
    const settings::XmlEnv *env = settings::XmlEnv::getInstance();
    const QString hotFolder = parentOf(origin.sFrom);
    if (!env || !foundation::NameCheck::isSingleComponent(fileNameOf(origin.sFrom))
        || !FileOperation::isOwnFolderInside(hotFolder, env->queryHotRootDir())
        || !QFileInfo(hotFolder).isDir() || !FileOperation::isPlainFile(input))
        return Taken::KEPT;
    Placed placed;
    placed.sMovedFrom = origin.sFrom;
    placed.sMovedTo = input;
    if (origin.bNumbered) {
        // Back under a name of the port's form, so that the hot folder takes it in again as the
        // same driver print: the first number free there.
        placed.sMovedFrom.clear();
        for (int number = 1; number <= 9999 && placed.sMovedFrom.isEmpty(); ++number) {
            const QString numbered =
                origin.sFrom + QStringLiteral(".%1").arg(number, 4, 10, QLatin1Char('0'));
            if (!FileOperation::isAnyEntry(numbered))
                placed.sMovedFrom = numbered;
        }
        if (placed.sMovedFrom.isEmpty())
            return Taken::KEPT;
    }
    if (!giveBack(placed, QString(), QString()) || FileOperation::isAnyEntry(input))
        return Taken::KEPT;
    if (file)
        *file = placed.sMovedFrom;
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
