/*
 * Ties the shared curve preset to a separation profile and to a single ink-limit curve. The three
 * constructors hand the same version and header to the base and differ only in the opening step
 * they run. The overrides supply what is specific here: the coordinate range, the starting curve
 * and the lookup of the profile by its stored name.
 */
#include "printsettings/PropSeparationAdjust.h"

#include "settings/DeviceProfile.h"
#include "settings/ProfileUtil.h"
#include "settings/SpProfileControlers.h"

#include "foundation/lang/NameCheck.h"

namespace kelp::printsettings {

PropSeparationAdjust::PropSeparationAdjust(AbAdjustControler *controler,
                                           std::shared_ptr<const settings::DeviceProfile> profile,
                                           const QString &name)
    : AbPropCurve(controler, name, QString::fromLatin1(MY_VERSION), QString::fromLatin1(HEADER))
{
    _openLoad(std::move(profile));
}

// Same arguments as the load form with profile and name swapped: their order alone selects
// _openNew over _openLoad.
PropSeparationAdjust::PropSeparationAdjust(AbAdjustControler *controler, const QString &name,
                                           std::shared_ptr<const settings::DeviceProfile> profile)
    : AbPropCurve(controler, name, QString::fromLatin1(MY_VERSION), QString::fromLatin1(HEADER))
{
    _openNew(std::move(profile));
}

PropSeparationAdjust::PropSeparationAdjust(AbAdjustControler *controler, const QString &name)
    : AbPropCurve(controler, name, QString::fromLatin1(MY_VERSION), QString::fromLatin1(HEADER))
{
    _openMigrate();
}

std::unique_ptr<settings::AbTextProperty> PropSeparationAdjust::clone() const
{
    return std::unique_ptr<settings::AbTextProperty>(new PropSeparationAdjust(*this));
}

void PropSeparationAdjust::_setDefaults()
{
    AbPropCurve::_setDefaults();
    // Without a profile only the base defaults are set and the limit curve stays untouched.
    if (!i_propProf)
        return;
    _setInitialCurveIfMissing(getLimitCurvKey(INK), getLimitCtrlKey(INK), getLimitSuppKey(INK),
                              _getDefaultLimitCurve(INK));
}

void PropSeparationAdjust::_initCoodinates()
{
    // Values run from 0 to 255 on both axes, hence 255 + 1 = 256 elements each.
    i_inMax = 255;
    i_outMax = 255;
    i_inElm = 256;
    i_outElm = 256;
}

bool PropSeparationAdjust::_getProfileProperty(QString &reason)
{
    // A profile already held wins, and the stored name is then not looked at.
    if (i_propProf)
        return true;
    const QString name = getString(QString::fromLatin1(PROFILE_NAME));
    // isExistDeviceProfile refuses a name that is no plain component, so such a file has no
    // profile and never names a folder.
    if (foundation::NameCheck::isSingleComponent(name) &&
        settings::ProfileUtil::isExistDeviceProfile(name))
        i_propProf = settings::SpProfileControlers::getInstance().getProfileInfo(name);
    // Reached with null both for a refused name and for a lookup that returned nothing; either way
    // the reason gets the stored name.
    if (!i_propProf) {
        _appendNoProfile(reason, name);
        return false;
    }
    return true;
}

} // namespace kelp::printsettings
