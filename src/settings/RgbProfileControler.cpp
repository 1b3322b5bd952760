/*
 * Supplies the RGB-specific parts of an input profile list: the cache file name, the database
 * queries for count and codes, and the choice of the default profile. The shared work is left to
 * the base class, which the constructor starts through _construct. The single instance is held by
 * InstanceHolder.
 */
#include "settings/RgbProfileControler.h"

#include "settings/AbModelControler.h"
#include "settings/AbPropModel.h"
#include "settings/Controlers.h"
#include "settings/DbRecords.h"
#include "settings/ProfileUtil.h"
#include "settings/XmlEnv.h"

#include "foundation/lang/InstanceHolder.h"
#include "foundation/native/ProfileDbAccess.h"

#include <memory>
#include <mutex>
#include <vector>

namespace kelp::settings {

RgbProfileControler::RgbProfileControler()
{
    // Called from this constructor so that virtual calls made on the way reach the overrides
    // below; from a base constructor they would not.
    _construct();
}

RgbProfileControler::~RgbProfileControler() = default;

RgbProfileControler &RgbProfileControler::getInstance()
{
    // The constructor is protected, so the object is made in a lambda written inside a member
    // function, which has access to it.
    return foundation::InstanceHolder<RgbProfileControler>::get(
        [] { return new RgbProfileControler; });
}

void RgbProfileControler::disposeInstance()
{
    foundation::InstanceHolder<RgbProfileControler>::dispose();
}

int RgbProfileControler::getDefaultProfileCode(int printerNo)
{
    // Stays null when there is no model controller or no table for this printer; the database's
    // default query is handed over as a function either way.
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
