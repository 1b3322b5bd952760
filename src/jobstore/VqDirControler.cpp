/*
 * Binds the controller to the printer-command method, manages its process-wide instance through
 * the shared holder, and judges a job folder by its command document. A missing document makes
 * isCompleteDir raise a failure, whereas _isPrinted quietly answers false before it tries to load
 * anything. Exceptions end in the central handler and do not reach the caller.
 */
#include "jobstore/VqDirControler.h"

#include "jobstore/DirControlerInstance.h"
#include "jobstore/JobDir.h"

#include "jobmodel/XmlVqx.h"

#include "foundation/files/DurableFile.h"
#include "foundation/lang/ExceptionUtil.h"
#include "foundation/logging/MethodLiteral.h"
#include "foundation/logging/SimpleExceptionHandler.h"


namespace kelp::jobstore {

using foundation::ExceptionUtil;
using foundation::SimpleExceptionHandler;

VqDirControler::VqDirControler()
    : AbDirControler(foundation::MethodLiteral::IDX_VQX)
{
}

VqDirControler &VqDirControler::getInstance()
{
    return DirControlerInstance<VqDirControler>::get();
}

void VqDirControler::disposeInstance()
{
    DirControlerInstance<VqDirControler>::dispose();
}

bool VqDirControler::registerClass()
{
    return DirControlerInstance<VqDirControler>::registerAs(QStringLiteral("VqDirControler"));
}

bool VqDirControler::isCompleteDir(const QString &key)
{
    // The common job files are checked first; the command document is looked for only when they
    // are complete.
    if (!AbDirControler::isCompleteDir(key))
        return false;
    bool result = false;
    try {
        const std::shared_ptr<JobDir> dir = _getJobDir(key);
        if (!dir || !dir->isExistVqxInfo())
            ExceptionUtil::abnormalReturn(key + QStringLiteral(": no printer-command document"));
        result = true;
    } catch (...) {
        // The handler's return value becomes the answer here, while _isPrinted settles on false
        // after any exception.
        result = SimpleExceptionHandler::handleCurrent();
    }
    return result;
}

bool VqDirControler::_isPrinted(const QString &key)
{
    bool result = false;
    try {
        const std::shared_ptr<JobDir> dir = _requireJobDir(key);
        // A plain test: listing must not restore or report a job that is not complete. During
        // a listing the read of the job's folder answers.
        if (!foundation::DurableFile::LeftoverScope::isFile(
                dir->getThisDir() + QLatin1Char('/')
                + QString::fromLatin1(jobmodel::XmlVqx::MY_FILE_NAME)))
            return false;
        // The file was found above, so a null document means it could not be read, and that is
        // reported.
        const jobmodel::XmlVqx *vqx = dir->getVqxInfo();
        if (!vqx)
            ExceptionUtil::abnormalReturn(key + QStringLiteral(": command document unreadable"));
        // A missing print time and a stored 0 both count as not printed; any other value means
        // printed.
        result = vqx->getTimePrn().value_or(0) != 0;
    } catch (...) {
        SimpleExceptionHandler::handleCurrent();
        result = false;
    }
    return result;
}

} // namespace kelp::jobstore
