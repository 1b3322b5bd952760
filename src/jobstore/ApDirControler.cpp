#include "jobstore/ApDirControler.h"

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
ApDirControler *&instanceSlot()
{
    static ApDirControler *c_pInstance = nullptr;
    return c_pInstance;
}

} // namespace

ApDirControler::ApDirControler()
    : AbEditableDirControler(foundation::MethodLiteral::IDX_APP_SEP)
{
}

ApDirControler &ApDirControler::getInstance()
{
    std::scoped_lock guard(classLock());
    ApDirControler *&slot = instanceSlot();
    if (!slot)
        slot = new ApDirControler();
    return *slot;
}

void ApDirControler::disposeInstance()
{
    std::scoped_lock guard(classLock());
    _retire(std::exchange(instanceSlot(), nullptr));
}

bool ApDirControler::registerClass()
{
    return foundation::ClassRegistry::getInstance().registerDirControler(
        QStringLiteral("ApDirControler"),
        []() -> foundation::AbDirControler * { return &getInstance(); });
}

bool ApDirControler::_isExistRipData(int page, const QString &key)
{
    // The Orb core's raster is the bin data; its CMYK data is optional.
    return _isExistBinaryData(page, key);
}

int ApDirControler::isExistRipData(const QString &key)
{
    return _countPageRipData(key);
}

bool ApDirControler::isExistActualRipData(const QString &key)
{
    return _isExistRippedPagesData(key);
}

} // namespace kelp::jobstore
