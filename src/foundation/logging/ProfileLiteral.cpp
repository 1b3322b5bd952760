#include "foundation/logging/ProfileLiteral.h"

#include "foundation/logging/AppStat.h"

namespace kelp::foundation {

namespace {

// The core index AppStat gives the Orb engine family.
constexpr int CORE_ORB = 1;

} // namespace

QString ProfileLiteral::getProfileManagerModuleName()
{
    return QString::fromLatin1(AppStat::getInstance().getCore() == CORE_ORB
                                   ? FNAME_PROFILE_MANAGER_ORB
                                   : FNAME_PROFILE_MANAGER_CPSI);
}

} // namespace kelp::foundation
