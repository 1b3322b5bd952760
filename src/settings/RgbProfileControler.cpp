#include "settings/RgbProfileControler.h"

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
    RgbProfileControler *pCurrent = nullptr;
    // A dropped controller may still be read by another thread, so it is kept.
    std::vector<std::unique_ptr<RgbProfileControler>> oInstance_l;
};

Holder &rgbProfileControlerHolder()
{
    static Holder c_oHolder;
    return c_oHolder;
}

} // namespace

RgbProfileControler::RgbProfileControler()
{
    _construct();
}

RgbProfileControler::~RgbProfileControler() = default;

RgbProfileControler &RgbProfileControler::getInstance()
{
    Holder &held = rgbProfileControlerHolder();
    std::scoped_lock guard(held.oLock);
    if (!held.pCurrent) {
        held.oInstance_l.push_back(std::unique_ptr<RgbProfileControler>(new RgbProfileControler));
        held.pCurrent = held.oInstance_l.back().get();
    }
    return *held.pCurrent;
}

void RgbProfileControler::disposeInstance()
{
    Holder &held = rgbProfileControlerHolder();
    std::scoped_lock guard(held.oLock);
    held.pCurrent = nullptr;
}

int RgbProfileControler::getDefaultProfileCode(int printerNo)
{
    QString modelDefault;
    if (AbModelControler *models = Controlers::getModelControler()) {
        if (const auto table = models->getModelProperty(printerNo))
            modelDefault = table->getDefaultRgbProfileName();
    }
    return _getDefaultProfileCode(modelDefault, &foundation::ProfileDbAccess::getDefaultRgbProfile);
}

QString RgbProfileControler::_getCacheFileName() const
{
    return QString::fromLatin1(CACHE_FILE);
}

int RgbProfileControler::_queryInstalledCount(foundation::INTEGER &count)
{
    return i_procDb->countInstalledRgbProfile(ProfileUtil::queryDbEnv(XmlEnv::getInstance()),
                                              count);
}

int RgbProfileControler::_queryInstalledCodes(DbRecords &rows)
{
    return i_procDb->enumInstalledRgbProfile(ProfileUtil::queryDbEnv(XmlEnv::getInstance()),
                                             rows);
}

} // namespace kelp::settings
