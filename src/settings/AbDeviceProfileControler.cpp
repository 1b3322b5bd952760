/*
 * Looks up the device profiles of one printer model by name or code, and the halftone groups those
 * profiles refer to. A name is first turned into a code, and a lookup by code ends in
 * _getProfileInfo, which narrows the base's Bean to a DeviceProfile. Both map builders read the
 * profiles that way, so the profiles must be reachable by code before they run. New profiles,
 * halftone groups and the installed query share the environment copy in i_envApp.
 */
#include "settings/AbDeviceProfileControler.h"

#include "settings/DbRecord.h"
#include "settings/DeviceProfile.h"
#include "settings/HalftoneGroup.h"
#include "settings/ProfileUtil.h"
#include "settings/XmlEnv.h"

#include "foundation/values/BOOLEAN.h"
#include "foundation/native/ProfileDbAccess.h"

namespace kelp::settings {

AbDeviceProfileControler::AbDeviceProfileControler(const PrinterEnv &printer)
    : i_envPrn(printer), i_envApp(printer.getAppEnvClone())
{
    // The folder comes from the process-wide document, not from the printer's copy; without that
    // document i_sDirProf stays as the base left it.
    if (const XmlEnv *env = XmlEnv::getInstance())
        i_sDirProf = env->queryDeviceProfileDir();
}

AbDeviceProfileControler::~AbDeviceProfileControler() = default;

bool AbDeviceProfileControler::isProfileInstalled(const QString &name) const
{
    return AbProfileControler::isProfileInstalled(name);
}

bool AbDeviceProfileControler::isProfileInstalled(std::optional<int> code) const
{
    return AbProfileControler::isProfileInstalled(code);
}

QString AbDeviceProfileControler::getProfileName(std::optional<int> code) const
{
    const auto profile = _getProfileInfo(code);
    if (!profile)
        return QString(QLatin1String(""));
    const QString name = profile->getName();
    // A null name becomes an empty one, so an unknown code and a nameless profile give the caller
    // the same non-null text.
    return name.isNull() ? QString(QLatin1String("")) : name;
}

std::shared_ptr<const DeviceProfile>
AbDeviceProfileControler::getProfileInfo(const QString &name) const
{
    const auto code = getProfileCode(name);
    return code ? _getProfileInfo(code) : nullptr;
}

std::shared_ptr<const DeviceProfile>
AbDeviceProfileControler::getProfileInfo(std::optional<int> code) const
{
    return _getProfileInfo(code);
}

std::shared_ptr<const DeviceProfile>
AbDeviceProfileControler::_getProfileInfo(std::optional<int> code) const
{
    return std::dynamic_pointer_cast<const DeviceProfile>(_getProfile(code));
}

std::shared_ptr<const HalftoneGroup>
AbDeviceProfileControler::getHalftoneGroup(std::optional<int> code) const
{
    if (!code)
        return nullptr;
    std::scoped_lock guard(i_oHalfLock);
    const auto found = i_infHalf_m.find(*code);
    return found == i_infHalf_m.end() ? nullptr : found->second;
}

std::optional<int> AbDeviceProfileControler::getDefaultProfileCode() const
{
    return i_cdDfltProf.getInteger();
}

bool AbDeviceProfileControler::_isProfileExist(int code) const
{
    foundation::BOOLEAN installed;
    if (i_procDb->isDeviceProfileInstalled(ProfileUtil::queryDbEnv(i_envApp.get()), code,
                                           installed)
        != foundation::AbRipNativeParent::NATIVE_SUCCESS) {
        ProfileUtil::abortOnNativeFailure();
        return false;
    }
    return installed.booleanValue();
}

void AbDeviceProfileControler::_buildProfileKeyMap()
{
    for (const int code : getKeyIterator()) {
        if (const auto profile = _getProfileInfo(code))
            _putName(profile->getName(), code);
    }
}

std::shared_ptr<Bean> AbDeviceProfileControler::_createProfile(int code)
{
    // A profile that reports itself not built is dropped here, so the caller gets nullptr instead
    // of a half-filled object.
    auto profile = std::make_shared<DeviceProfile>(code, i_envApp);
    return profile->isBuilt() ? profile : nullptr;
}

bool AbDeviceProfileControler::_isOwnProfile(const Bean &profile) const
{
    return dynamic_cast<const DeviceProfile *>(&profile) != nullptr;
}

void AbDeviceProfileControler::_adoptCachedProfile(Bean &profile)
{
    // The cast is unchecked: the bean must be one that _isOwnProfile accepts. It receives the same
    // environment that _createProfile hands to a new profile.
    static_cast<DeviceProfile &>(profile).setEnv(i_envApp);
}

void AbDeviceProfileControler::_buildHalftoneGroupMap()
{
    for (const int code : getKeyIterator()) {
        const auto profile = _getProfileInfo(code);
        if (!profile)
            continue;
        const QVariant group =
            profile->getRecord().get(QString::fromLatin1(DbRecord::HALF_TONE_GROUP_CODE));
        // The type is tested first because toInt() turns a missing value into 0, which would file
        // a group 0 that no profile names.
        _addHalftoneGroup(group.typeId() == QMetaType::Int ? std::optional<int>(group.toInt())
                                                           : std::nullopt);
    }
}

void AbDeviceProfileControler::_addHalftoneGroup(std::optional<int> code)
{
    if (!code)
        return;
    {
        std::scoped_lock guard(i_oHalfLock);
        if (i_infHalf_m.count(*code))
            return;
    }
    // The group is built with the lock released, and emplace keeps an entry filed in the meantime.
    // Profiles with the groups 5, 5 and 7 leave two entries, as the second 5 returns at the count
    // above.
    auto group = std::make_shared<HalftoneGroup>(code, i_envApp);
    std::scoped_lock guard(i_oHalfLock);
    i_infHalf_m.emplace(*code, std::move(group));
}

QString AbDeviceProfileControler::_cacheName(const char *prefix) const
{
    return QString::fromLatin1(prefix) + i_envPrn.getCode() + i_envPrn.getSubCode()
        + i_envPrn.getInnerCode() + QStringLiteral(".xml");
}

} // namespace kelp::settings
