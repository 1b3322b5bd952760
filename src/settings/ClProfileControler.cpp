/*
 * Supplies the shared controller base with what is particular to full-colour profiles: the cache
 * name prefix, the queries for the installed count, codes and default, and the column holding the
 * code. The queries run against the environment derived from i_envApp.
 */
#include "settings/ClProfileControler.h"

#include "settings/DbRecord.h"
#include "settings/DbRecords.h"
#include "settings/ProfileUtil.h"

#include "foundation/native/ProfileDbAccess.h"

namespace kelp::settings {

ClProfileControler::ClProfileControler(const PrinterEnv &printer)
    : AbDeviceProfileControler(printer)
{
    // Called from this constructor because virtual calls made while the base is still being
    // constructed would not reach the overrides below.
    _construct();
}

ClProfileControler::~ClProfileControler() = default;

QString ClProfileControler::_getCacheFileName() const
{
    return _cacheName(CACHE_PREFIX);
}

int ClProfileControler::_queryInstalledCount(foundation::INTEGER &count)
{
    return i_procDb->countInstalledFullColorProfile(ProfileUtil::queryDbEnv(i_envApp.get()), count);
}

int ClProfileControler::_queryInstalledCodes(DbRecords &rows)
{
    return i_procDb->enumInstalledFullColorProfileID(ProfileUtil::queryDbEnv(i_envApp.get()), rows);
}

const char *ClProfileControler::_getCodeColumn() const
{
    return DbRecord::DEVICE_PROFILE_CODE;
}

bool ClProfileControler::_queryDefaultCode()
{
    return i_procDb->getDefaultFullColorProfile(ProfileUtil::queryDbEnv(i_envApp.get()), i_cdDfltProf)
        == foundation::AbRipNativeParent::NATIVE_SUCCESS;
}

void ClProfileControler::_afterKeyMap()
{
    _buildHalftoneGroupMap();
}

} // namespace kelp::settings
