/*
 * Supplies the input-profile base with the cache name and database queries for CMYK profiles, and
 * chooses the default code per printer model. Unlike the per-model device controllers it is a
 * single instance, so its queries take their environment from the XmlEnv singleton.
 */
#include "settings/CmykProfileControler.h"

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

CmykProfileControler::CmykProfileControler()
{
    _construct();
}

CmykProfileControler::~CmykProfileControler() = default;

CmykProfileControler &CmykProfileControler::getInstance()
{
    // The constructor is protected, so the holder cannot call it itself; a lambda written inside a
    // member function can.
    return foundation::InstanceHolder<CmykProfileControler>::get(
        [] { return new CmykProfileControler; });
}

void CmykProfileControler::disposeInstance()
{
    foundation::InstanceHolder<CmykProfileControler>::dispose();
}

int CmykProfileControler::getDefaultProfileCode(int printerNo)
{
    // Stays null when no model controller is installed or the printer has no property table; the
    // base is still called then, with the database query as its fallback.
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
