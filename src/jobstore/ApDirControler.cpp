/*
 * Answers whether a job of this method has RIP data, for one page, as a count or over its ripped
 * pages, by handing each question to an inherited check, while DirControlerInstance manages the
 * single instance.
 */
#include "jobstore/ApDirControler.h"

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

// Private, so outside code gets the object through getInstance; the holder template is a friend
// and can construct it.
ApDirControler::ApDirControler()
    : AbEditableDirControler(foundation::MethodLiteral::IDX_APP_SEP)
{
}

ApDirControler &ApDirControler::getInstance()
{
    return DirControlerInstance<ApDirControler>::get();
}

void ApDirControler::disposeInstance()
{
    DirControlerInstance<ApDirControler>::dispose();
}

bool ApDirControler::registerClass()
{
    return DirControlerInstance<ApDirControler>::registerAs(QStringLiteral("ApDirControler"));
}

bool ApDirControler::_isExistRipData(int page, const QString &key)
{
    // The Orb core's raster is the bin data; its CMYK data is optional.
    return _isExistBinaryData(page, key);
}

int ApDirControler::isExistRipData(const QString &key)
{
    // A count, not a yes or no: a caller asking for any data tests for more than 0.
    return _countPageRipData(key);
}

bool ApDirControler::isExistActualRipData(const QString &key)
{
    return _isExistRippedPagesData(key);
}

} // namespace kelp::jobstore
