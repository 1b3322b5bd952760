/*
 * Supplies the separation-profile side of a device-profile controller: the cache name, the native
 * queries for count, codes and default, and the code column. The shared base drives these hooks;
 * each native query asks for the database environment anew.
 */
#include "settings/SpProfileControler.h"

#include "settings/DbRecord.h"
#include "settings/DbRecords.h"
#include "settings/ProfileUtil.h"

#include "foundation/native/ProfileDbAccess.h"

namespace kelp::settings {

SpProfileControler::SpProfileControler(const PrinterEnv &printer)
    : AbDeviceProfileControler(printer)
{
    // Called here because a virtual call made in the base constructor would not reach this class's
    // overrides.
    _construct();
}

SpProfileControler::~SpProfileControler() = default;

QString SpProfileControler::_getCacheFileName() const
{
    return _cacheName(CACHE_PREFIX);
}

int SpProfileControler::_queryInstalledCount(foundation::INTEGER &count)
{
    return i_procDb->countInstalledSeparationProfile(ProfileUtil::queryDbEnv(i_envApp.get()), count);
}

int SpProfileControler::_queryInstalledCodes(DbRecords &rows)
{
    return i_procDb->enumInstalledSeparationProfileID(ProfileUtil::queryDbEnv(i_envApp.get()), rows);
}

const char *SpProfileControler::_getCodeColumn() const
{
    return DbRecord::DEVICE_PROFILE_CODE;
}

bool SpProfileControler::_queryDefaultCode()
{
    return i_procDb->getDefaultSeparationProfile(ProfileUtil::queryDbEnv(i_envApp.get()), i_cdDfltProf)
        == foundation::AbRipNativeParent::NATIVE_SUCCESS;
}

} // namespace kelp::settings
