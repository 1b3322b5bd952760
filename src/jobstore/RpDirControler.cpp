/*
 * Decides for jobs of the RIP-separated method whether RIP output and previews are there. Both
 * public RIP checks end in _isExistRipData for page 1, which relies on the binary-data test
 * inherited from the base class. isExistActualRipData first goes through the job folder, its RIP
 * info and its layout's print document. Creating, disposing and registering the process-wide
 * instance is left to DirControlerInstance.
 */
#include "jobstore/RpDirControler.h"

#include "jobstore/DirControlerInstance.h"
#include "jobstore/JobDir.h"
#include "jobstore/LayoutDir.h"

#include "jobmodel/XmlPrint.h"
#include "jobmodel/XmlSpool.h"

#include "foundation/lang/ExceptionUtil.h"
#include "foundation/logging/JobStatLiteral.h"
#include "foundation/logging/MethodLiteral.h"
#include "foundation/logging/SimpleExceptionHandler.h"

namespace kelp::jobstore {

using foundation::ExceptionUtil;
using foundation::JobStatLiteral;
using foundation::SimpleExceptionHandler;

RpDirControler::RpDirControler()
    : AbEditableDirControler(foundation::MethodLiteral::IDX_RIP_SEP)
{
}

RpDirControler &RpDirControler::getInstance()
{
    return DirControlerInstance<RpDirControler>::get();
}

void RpDirControler::disposeInstance()
{
    DirControlerInstance<RpDirControler>::dispose();
}

bool RpDirControler::registerClass()
{
    return DirControlerInstance<RpDirControler>::registerAs(QStringLiteral("RpDirControler"));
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
        const std::shared_ptr<JobDir> dir = _requireJobDir(key);
        // Missing RIP info is an ordinary no: it returns before the layout is looked up and
        // without involving the exception handler.
        if (!dir->isExistRipInfo())
            return false;
        const std::shared_ptr<LayoutDir> layout = getLayoutDir(dir->getLayoutDir());
        if (!layout || !layout->getPrintParam())
            ExceptionUtil::abnormalReturn(key + QStringLiteral(": no print document"));
        result = _isExistRipData(1, key);
    } catch (...) {
        // An exception from the lookups above ends as false, so the result alone does not tell a
        // failure from absent data.
        SimpleExceptionHandler::handleCurrent();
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
        // One missing file of the eight makes the whole page incomplete. For page 3 the thumbnail
        // tested above is that of page 3, but the plate files are the same ones as for page 1.
        if (!_isFileInside(dir, spool->querySeparationJpegFileName(plate))
            || !_isFileInside(dir, spool->querySeparationThumbnailFileName(plate)))
            return false;
    }
    return true;
}

} // namespace kelp::jobstore
