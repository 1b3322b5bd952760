/*
 * Links a table row to its device profile, which it shares and cannot change; a row without one
 * has an empty name.
 */
#include "printcondition/ProfileInfo.h"

#include "settings/DeviceProfile.h"

namespace kelp::printcondition {

ProfileInfo::ProfileInfo(std::shared_ptr<const settings::DeviceProfile> profile)
    : i_propProf(std::move(profile))
{
}

QString ProfileInfo::getName() const
{
    return i_propProf ? i_propProf->getName() : QString();
}

} // namespace kelp::printcondition
