// Removal of job folders, common to every print method: deletion, and the move of a spooled
// but failed or incomplete job into the method's Err folder.
#include "jobstore/AbDirControler.h"

#include "jobstore/IfJobTabler.h"
#include "jobstore/JobDir.h"

#include "settings/XmlEnv.h"

#include "foundation/lang/ExceptionUtil.h"
#include "foundation/files/FileOperation.h"
#include "foundation/logging/JobStatLiteral.h"
#include "foundation/logging/MsgLocalizer.h"
#include "foundation/logging/SimpleExceptionHandler.h"

namespace kelp::jobstore {

using foundation::ExceptionUtil;
using foundation::FileOperation;
using foundation::JobStatLiteral;
using foundation::SimpleExceptionHandler;

namespace {


QString abDirControlerRemovalText(const char *key, const QString &argument)
{
    return foundation::MsgLocalizer::getFormatString(QString::fromLatin1(key),
                                                     QVariantList{argument});
}

} // namespace

bool AbDirControler::removeJob(const QString &key)
{
    bool result = false;
    try {
        _setJobStatus(key, JobStatLiteral::IDX_EXEC_REMOVE);
        // The key becomes a path below the Org folder: it must name one child of it.
        if (!_isSingleComponent(key))
            ExceptionUtil::abnormalReturn(QStringLiteral("job key [") + key + QLatin1Char(']'));
        const std::shared_ptr<JobDir> dir = _getJobDir(key);
        const QString shownName = dir ? dir->getInputFileName() : key;
        IfJobTabler::getInstance().removeListJob(getMethod(), key);
        _disposeJobDir(key);
        const QString orgDir = getOrgDir_();
        if (orgDir.isEmpty())
            ExceptionUtil::abnormalReturn(QStringLiteral("no environment"));
        // A file held open is deleted when the process ends; that counts as deleted.
        if (!FileOperation::removePathsLater(orgDir + key, SimpleExceptionHandler::getInstance())) {
            IfJobTabler::getInstance().showWarning(abDirControlerRemovalText("EJ1_JOB022_DEL_ALL_ERR", shownName));
            ExceptionUtil::abnormalReturn(orgDir + key);
        }
        IfJobTabler::getInstance().showQuietInfo(abDirControlerRemovalText("IJ1_JOB021_DEL_ALL_FINISH", shownName));
        result = true;
    } catch (...) {
        result = foundation::SimpleExceptionHandler::handleCurrent();
    }
    _forgetJob(key);
    return result;
}

bool AbDirControler::removeSpoolErrorJob(const QString &key)
{
    bool result = false;
    try {
        if (!_isSingleComponent(key))
            ExceptionUtil::abnormalReturn(QStringLiteral("job key [") + key + QLatin1Char(']'));
        _disposeJobDir(key);
        const settings::XmlEnv *env = settings::XmlEnv::getInstance();
        if (!env)
            ExceptionUtil::abnormalReturn(QStringLiteral("no environment"));
        const QString source = env->getOrgDir_(getMethod()) + key;
        const QString target = env->getErrDir_(getMethod()) + key;
        // Only a real folder below the job root moves: a link would carry its target's files.
        if (!FileOperation::isInsideWithoutLinks(source, env->getOrgDir_(getMethod())))
            ExceptionUtil::abnormalReturn(QStringLiteral("not a job folder: ") + source);
        if (!FileOperation::moveDirsRetry(source, target, SimpleExceptionHandler::getInstance()))
            ExceptionUtil::abnormalReturn(source);
        result = true;
    } catch (...) {
        result = foundation::SimpleExceptionHandler::handleCurrent();
    }
    _forgetJob(key);
    return result;
}

bool AbDirControler::removeIncompleteJob(const QString &key)
{
    return AbDirControler::removeSpoolErrorJob(key);
}

} // namespace kelp::jobstore
