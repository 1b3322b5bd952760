#include "engine/AbSpoolJobStructure.h"

#include "engine/IfMainMediator.h"

#include "jobstore/AbDirControler.h"
#include "jobstore/IfJobTabler.h"
#include "jobstore/JobDir.h"
#include "jobstore/JobInput.h"

#include "jobmodel/PropJobDir.h"
#include "jobmodel/XmlEdit.h"
#include "jobmodel/XmlRip.h"
#include "jobmodel/XmlSpool.h"

#include "settings/PropAppValue.h"

#include "foundation/logging/AppStat.h"
#include "foundation/monitors/DiskStatControler.h"
#include "foundation/files/FileOperation.h"
#include "foundation/logging/JobStatLiteral.h"
#include "foundation/logging/MsgLocalizer.h"
#include "foundation/logging/SimpleExceptionHandler.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

namespace kelp::engine {

namespace {
namespace spooljob {

constexpr const char *KEY_DELETE_ON_SPOOL_ERROR = "DeleteOnSpoolError";

bool isDeleteOnSpoolError()
{
    settings::PropAppValue &values = settings::PropAppValue::getInstance();
    // The setting is on unless it says otherwise.
    if (!values.containsKey(QString::fromLatin1(KEY_DELETE_ON_SPOOL_ERROR)))
        return true;
    return values.getBoolean(QString::fromLatin1(KEY_DELETE_ON_SPOOL_ERROR));
}

} // namespace spooljob
} // namespace

AbSpoolJobStructure::AbSpoolJobStructure(int printerNo, JobKey key,
                                         std::shared_ptr<jobstore::JobDir> job)
    : AbJobStructure(printerNo, key), i_dirJob(std::move(job)),
      i_iShortAtStart(foundation::DiskStatControler::getShortCount())
{
    // A disk already short as the spool begins is short during it.
    i_bShortAtStart = foundation::DiskStatControler::getInstance().isNoMoreWorkSpace();
    if (!i_dirJob)
        return;
    i_infSpool = i_dirJob->getSpoolInfo();
    i_prmEdit = i_dirJob->getEditParam();
    i_idxMethod = i_dirJob->getMethod();
    i_ctlrDir = jobstore::AbDirControler::forMethod(i_idxMethod);
    if (i_infSpool)
        i_infSpool->setSpooled(foundation::AppStat::getInstance().getCore());
}

AbSpoolJobStructure::~AbSpoolJobStructure() = default;

void AbSpoolJobStructure::changeJobStatusOf(jobstore::JobDir &job, int status)
{
    const QString key = job.getSubDir();
    if (jobstore::AbDirControler *controler = jobstore::AbDirControler::forMethod(job.getMethod()))
        controler->setJobStatus(key, status);
    jobstore::IfJobTabler::getInstance().changeJobStatus(job.getMethod(), key);
}

void AbSpoolJobStructure::requestMethods()
{
    std::scoped_lock guard(_monitor());
    _addJob();
    AbJobStructure::requestMethods();
}

bool AbSpoolJobStructure::cancelMethods()
{
    std::scoped_lock guard(_monitor());
    if (getMethodCount() == 0 || _hasEnded())
        return false;
    _showJobInfo(MSG_CANCEL_DETECT);
    return _cancelMethods();
}

int AbSpoolJobStructure::_succeed()
{
    std::scoped_lock guard(_monitor());
    if (!i_dirJob || !i_infSpool)
        return _failed();
    jobmodel::XmlRip *rip = i_dirJob->createRipInfo();
    QList<int> pages;
    for (int page = 1; page <= i_infSpool->queryPages(); ++page)
        pages.append(page);
    rip->setPages(pages);
    // A job whose documents could not be kept is no waiting job: it ends failed, so it does not
    // stay in a spool stage that no later step will leave. Its file is not to blame.
    if (!i_dirJob->saveRipInfo()) {
        i_bNotOnFile = true;
        return _failed();
    }
    _changeJobStatus(foundation::JobStatLiteral::IDX_JOB_STANDBY);
    if (!i_dirJob->saveSpoolInfo() || !i_dirJob->saveEditParam()) {
        i_bNotOnFile = true;
        return _failed();
    }
    AbJobStructure::_succeed();
    return JOB_SUCCESS;
}

int AbSpoolJobStructure::_failed()
{
    _changeJobStatus(foundation::JobStatLiteral::IDX_FAILED);
    return JOB_FAILED;
}

int AbSpoolJobStructure::_canceled()
{
    _changeJobStatus(foundation::JobStatLiteral::IDX_CANCEL);
    return JOB_CANCEL;
}

int AbSpoolJobStructure::_retryOver()
{
    i_bNotOnFile = true;
    // Not left "cancelling" with no step to run.
    _changeJobStatus(foundation::JobStatLiteral::IDX_CANCEL);
    return JOB_RETRY_ERROR;
}

bool AbSpoolJobStructure::_cancelMethods()
{
    std::scoped_lock guard(_monitor());
    if (_hasEnded())
        return false;
    _changeJobStatus(foundation::JobStatLiteral::IDX_CANCELING);
    return AbJobStructure::_cancelMethods();
}

void AbSpoolJobStructure::_removed()
{
    std::scoped_lock guard(_monitor());
    _removeJob();
    _showJobInfo(MSG_REMOVED);
    // Cancelled before any step ran: the job ends cancelled instead of staying "cancelling".
    _changeJobStatus(foundation::JobStatLiteral::IDX_CANCEL);
    if (spooljob::isDeleteOnSpoolError())
        _deleteJob();
    _notifyEnd();
}

void AbSpoolJobStructure::_removeJob()
{
    AbJobStructure::_removeJob();
    if (i_dirJob)
        jobstore::IfJobTabler::getInstance().removeExecJob(i_idxMethod, i_dirJob->getSubDir());
}

void AbSpoolJobStructure::_endJob(int result)
{
    _delete0byteFile();
    if (result != JOB_SUCCESS) {
        _showJobInfo(result == JOB_CANCEL ? MSG_CANCELED : MSG_SPL_ERR);
        if (spooljob::isDeleteOnSpoolError())
            _deleteJob();
        return;
    }
    _showJobInfo(MSG_SPL_FINISH);
}

void AbSpoolJobStructure::_disposeJob()
{
    {
        std::scoped_lock guard(_monitor());
        if (i_dirJob) {
            const QString key = i_dirJob->getSubDir();
            i_dirJob.reset();
            i_infSpool = nullptr;
            i_prmEdit = nullptr;
            if (i_ctlrDir)
                i_ctlrDir->disposeJobDir(key);
        }
    }
    AbJobStructure::_disposeJob();
}

void AbSpoolJobStructure::_deleteJob()
{
    std::scoped_lock guard(_monitor());
    if (!i_dirJob)
        return;
    const QString key = i_dirJob->getSubDir();
    // Only a spool that failed on the file itself (or was cancelled) is marked, and the next
    // start may delete its folder. Without the mark, as after a spool that ran out of room, one
    // that failed while the disk was short, one whose documents could not be kept or one cut
    // short by the program's end, the start gives a file taken from a hot folder back to it.
    // The cause is carried, not read from the room left now: the failed job's own files are
    // gone by then, and the disk looks roomy again. A reading now still counts as one more.
    using foundation::DiskStatControler;
    const bool shortNow = DiskStatControler::getInstance().isNoMoreWorkSpaceNow();
    const bool shortMeanwhile =
        i_bShortAtStart || DiskStatControler::getShortCount() != i_iShortAtStart;
    if (!foundation::AppStat::getInstance().isFinalizing() && !i_bNotOnFile && !shortNow
        && !shortMeanwhile)
        (void)jobstore::JobInput::markRejected(i_dirJob->getThisDir());
    jobstore::IfJobTabler::getInstance().removeListJob(i_idxMethod, key);
    i_dirJob.reset();
    i_infSpool = nullptr;
    i_prmEdit = nullptr;
    if (i_ctlrDir)
        i_ctlrDir->removeSpoolErrorJob(key);
    AbJobStructure::_disposeJob();
}

QString AbSpoolJobStructure::_hotSourcePath() const
{
    const jobmodel::PropJobDir *property = i_dirJob ? i_dirJob->getPropDir() : nullptr;
    if (!property
        || !property->getBoolean(QString::fromLatin1(jobmodel::PropJobDir::KEY_THROUGH_HOT)))
        return QString();
    const QString folder =
        property->getString(QString::fromLatin1(jobmodel::PropJobDir::KEY_THROUGH_HOT_DIR));
    // The file's own stored name, never a title read from inside the document, and only a
    // plain name directly inside the hot folder.
    const QString name = i_dirJob->getFileName();
    if (folder.isEmpty() || name.isEmpty() || name == QLatin1String(".")
        || name == QLatin1String("..") || name.contains(QLatin1Char('/'))
        || name.contains(QLatin1Char('\\')) || name.contains(QChar(0)))
        return QString();
    const QString hotFolder = QFileInfo(folder).canonicalFilePath();
    if (hotFolder.isEmpty())
        return QString();
    const QFileInfo file(QDir(hotFolder).filePath(name));
    if (file.isSymLink() || QFileInfo(file.absolutePath()).canonicalFilePath() != hotFolder)
        return QString();
    return file.absoluteFilePath();
}

void AbSpoolJobStructure::_delete0byteFile()
{
    try {
        // The taken file left its name when it was moved into the job; only an empty plain
        // file a client left behind there is removed. Anything else under that name (a file
        // with bytes, a folder, a pipe) is a later drop that becomes a job of its own. Removed
        // now or not at all: at the end of the process the name may hold another drop. An
        // unlink, so a folder that took the name meanwhile is never entered.
        const QString path = _hotSourcePath();
        if (!path.isEmpty() && foundation::FileOperation::isPlainFile(path)
            && QFileInfo(path).size() == 0 && foundation::FileOperation::isMovable(path))
            (void)QFile::remove(path);
    } catch (...) {
        foundation::SimpleExceptionHandler::getInstance().handleException(
            std::current_exception());
    }
}

void AbSpoolJobStructure::_changeJobStatus(int status)
{
    std::scoped_lock guard(_monitor());
    if (i_dirJob)
        changeJobStatusOf(*i_dirJob, status);
}

void AbSpoolJobStructure::_showJobInfo(const char *key)
{
    if (!i_dirJob)
        return;
    IfMainMediator::getInstance().showQuietInfo(foundation::MsgLocalizer::getFormatString(
        QString::fromLatin1(key), i_dirJob->getInputFileName()));
}

void AbSpoolJobStructure::_showJobWarning(const char *key)
{
    if (!i_dirJob)
        return;
    IfMainMediator::getInstance().showWarning(foundation::MsgLocalizer::getFormatString(
        QString::fromLatin1(key), i_dirJob->getInputFileName()));
}

} // namespace kelp::engine
