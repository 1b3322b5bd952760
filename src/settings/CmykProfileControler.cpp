#include "settings/CmykProfileControler.h"

#include "settings/AbModelControler.h"
#include "settings/AbPropModel.h"
#include "settings/Controlers.h"
#include "settings/DbRecords.h"
#include "settings/ProfileUtil.h"
#include "settings/XmlEnv.h"

#include "foundation/ProfileDbAccess.h"

#include <memory>
#include <mutex>
#include <vector>

namespace kelp::settings {

namespace {

struct Holder {
    std::mutex oLock;
    CmykProfileControler *pCurrent = nullptr;
    // A dropped controller may still be read by another thread, so it is kept.
    std::vector<std::unique_ptr<CmykProfileControler>> oInstance_l;
};

Holder &cmykProfileControlerHolder()
{
    static Holder c_oHolder;
    return c_oHolder;
}

} // namespace

CmykProfileControler::CmykProfileControler()
{
    _construct();
}

CmykProfileControler::~CmykProfileControler() = default;

CmykProfileControler &CmykProfileControler::getInstance()
{
    Holder &held = cmykProfileControlerHolder();
    std::scoped_lock guard(held.oLock);
    if (!held.pCurrent) {
        held.oInstance_l.push_back(std::unique_ptr<CmykProfileControler>(new CmykProfileControler));
        held.pCurrent = held.oInstance_l.back().get();
    }
    return *held.pCurrent;
}

void CmykProfileControler::disposeInstance()
{
    Holder &held = cmykProfileControlerHolder();
    std::scoped_lock guard(held.oLock);
    held.pCurrent = nullptr;
}

int CmykProfileControler::getDefaultProfileCode(int printerNo)
{
    QString modelDefault;
    if (AbModelControler *models = Controlers::getModelControler()) {
        if (const auto table = models->getModelProperty(printerNo))
            modelDefault = table->getDefaultCmykProfileName();
    }
    return _getDefaultProfileCode(modelDefault, &foundation::ProfileDbAccess::getDefaultCmykProfile);
}

QString CmykProfileControler::_getCacheFileName() const
{
    return QString::fromLatin1(CACHE_FILE);
}

int CmykProfileControler::_queryInstalledCount(foundation::INTEGER &count)
{
    return i_procDb->countInstalledCmykProfile(ProfileUtil::queryDbEnv(XmlEnv::getInstance()),
                                              count);
}

int CmykProfileControler::_queryInstalledCodes(DbRecords &rows)
{
    return i_procDb->enumInstalledCmykProfile(ProfileUtil::queryDbEnv(XmlEnv::getInstance()),
                                             rows);
}

} // namespace kelp::settings
