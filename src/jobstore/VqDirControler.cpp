#include "jobstore/VqDirControler.h"

#include "jobstore/JobDir.h"

#include "jobmodel/XmlVqx.h"

#include "foundation/ClassRegistry.h"
#include "foundation/ExceptionUtil.h"
#include "foundation/MethodLiteral.h"
#include "foundation/SimpleExceptionHandler.h"

#include <QtCore/QFileInfo>

#include <utility>

namespace kelp::jobstore {

using foundation::ExceptionUtil;
using foundation::SimpleExceptionHandler;

namespace {

std::mutex &classLock()
{
    static std::mutex c_oLock;
    return c_oLock;
}

// Never destroyed: the controller lives until the process ends (see _retire).
VqDirControler *&instanceSlot()
{
    static VqDirControler *c_pInstance = nullptr;
    return c_pInstance;
}

} // namespace

VqDirControler::VqDirControler()
    : AbDirControler(foundation::MethodLiteral::IDX_VQX)
{
}

VqDirControler &VqDirControler::getInstance()
{
    std::scoped_lock guard(classLock());
    VqDirControler *&slot = instanceSlot();
    if (!slot)
        slot = new VqDirControler();
    return *slot;
}

void VqDirControler::disposeInstance()
{
    std::scoped_lock guard(classLock());
    _retire(std::exchange(instanceSlot(), nullptr));
}

bool VqDirControler::registerClass()
{
    return foundation::ClassRegistry::getInstance().registerDirControler(
        QStringLiteral("VqDirControler"),
        []() -> foundation::AbDirControler * { return &getInstance(); });
}

bool VqDirControler::isCompleteDir(const QString &key)
{
    if (!AbDirControler::isCompleteDir(key))
        return false;
    bool result = false;
    try {
        const std::shared_ptr<JobDir> dir = _getJobDir(key);
        if (!dir || !dir->isExistVqxInfo())
            ExceptionUtil::abnormalReturn(key + QStringLiteral(": no printer-command document"));
        result = true;
    } catch (...) {
        result = SimpleExceptionHandler::getInstance().handleException(std::current_exception());
    }
    return result;
}

bool VqDirControler::_isPrinted(const QString &key)
{
    bool result = false;
    try {
        const std::shared_ptr<JobDir> dir = _getJobDir(key);
        if (!dir)
            ExceptionUtil::abnormalReturn(key);
        // A plain test: listing must not restore or report a job that is not complete.
        if (!QFileInfo(dir->getThisDir() + QLatin1Char('/')
                       + QString::fromLatin1(jobmodel::XmlVqx::MY_FILE_NAME))
                 .isFile())
            return false;
        const jobmodel::XmlVqx *vqx = dir->getVqxInfo();
        if (!vqx)
            ExceptionUtil::abnormalReturn(key + QStringLiteral(": command document unreadable"));
        result = vqx->getTimePrn().value_or(0) != 0;
    } catch (...) {
        SimpleExceptionHandler::getInstance().handleException(std::current_exception());
        result = false;
    }
    return result;
}

} // namespace kelp::jobstore
