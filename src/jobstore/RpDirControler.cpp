#include "jobstore/RpDirControler.h"

#include "jobstore/JobDir.h"
#include "jobstore/LayoutDir.h"

#include "jobmodel/XmlPrint.h"
#include "jobmodel/XmlSpool.h"

#include "foundation/ClassRegistry.h"
#include "foundation/ExceptionUtil.h"
#include "foundation/JobStatLiteral.h"
#include "foundation/MethodLiteral.h"
#include "foundation/SimpleExceptionHandler.h"

#include <utility>

namespace kelp::jobstore {

using foundation::ExceptionUtil;
using foundation::JobStatLiteral;
using foundation::SimpleExceptionHandler;

namespace {

std::mutex &classLock()
{
    static std::mutex c_oLock;
    return c_oLock;
}

// Never destroyed: the controller lives until the process ends (see _retire).
RpDirControler *&instanceSlot()
{
    static RpDirControler *c_pInstance = nullptr;
    return c_pInstance;
}

} // namespace

RpDirControler::RpDirControler()
    : AbEditableDirControler(foundation::MethodLiteral::IDX_RIP_SEP)
{
}

RpDirControler &RpDirControler::getInstance()
{
    std::scoped_lock guard(classLock());
    RpDirControler *&slot = instanceSlot();
    if (!slot)
        slot = new RpDirControler();
    return *slot;
}

void RpDirControler::disposeInstance()
{
    std::scoped_lock guard(classLock());
    _retire(std::exchange(instanceSlot(), nullptr));
}

bool RpDirControler::registerClass()
{
    return foundation::ClassRegistry::getInstance().registerDirControler(
        QStringLiteral("RpDirControler"),
        []() -> foundation::AbDirControler * { return &getInstance(); });
}

bool RpDirControler::_isExistRipData(int page, const QString &key)
{
    // The Orb core's raster is the bin data; its CMYK data is optional.
    return _isExistBinaryData(page, key);
}

int RpDirControler::isExistRipData(const QString &key)
{
    // The separated pages are ripped together: page 1 stands for the job.
    return _isExistRipData(1, key) ? JobStatLiteral::IDX_RIPPED_EXIST
                                   : JobStatLiteral::IDX_RIPPED_NONE;
}

bool RpDirControler::isExistActualRipData(const QString &key)
{
    bool result = false;
    try {
        const std::shared_ptr<JobDir> dir = _getJobDir(key);
        if (!dir)
            ExceptionUtil::abnormalReturn(key);
        if (!dir->isExistRipInfo())
            return false;
        const std::shared_ptr<LayoutDir> layout = getLayoutDir(dir->getLayoutDir());
        if (!layout || !layout->getPrintParam())
            ExceptionUtil::abnormalReturn(key + QStringLiteral(": no print document"));
        result = _isExistRipData(1, key);
    } catch (...) {
        SimpleExceptionHandler::getInstance().handleException(std::current_exception());
        result = false;
    }
    return result;
}

bool RpDirControler::_isExistPreviewData(JobDir &dir, int page)
{
    const jobmodel::XmlSpool *spool = dir.getSpoolInfo();
    if (!spool || !_isFileInside(dir, spool->queryThumbnailFileName(page)))
        return false;
    // Plates 1 to 4 (C, M, Y, K); the separation names carry the plate, not the page.
    for (int plate = 1; plate <= 4; ++plate) {
        if (!_isFileInside(dir, spool->querySeparationJpegFileName(plate))
            || !_isFileInside(dir, spool->querySeparationThumbnailFileName(plate)))
            return false;
    }
    return true;
}

} // namespace kelp::jobstore
