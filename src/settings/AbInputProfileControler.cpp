/*
 * Looks up the installed input profiles by name or code and settles which one is the default.
 * Lookups by name go through the code, and lookups by code end in _getProfileInfo, which yields
 * nullptr for a bean that is not an InputProfile. Unlike the device-profile side, the database
 * queries here fetch the process-wide environment at the time of the call instead of keeping a
 * printer's copy.
 */
#include "settings/AbInputProfileControler.h"

#include "settings/DbRecord.h"
#include "settings/InputProfile.h"
#include "settings/ProfileUtil.h"
#include "settings/XmlEnv.h"

#include "foundation/values/BOOLEAN.h"
#include "foundation/values/INTEGER.h"
#include "foundation/native/ProfileDbAccess.h"

namespace kelp::settings {

AbInputProfileControler::AbInputProfileControler()
{
    if (const XmlEnv *env = XmlEnv::getInstance())
        i_sDirProf = env->queryInputProfileDir();
}

AbInputProfileControler::~AbInputProfileControler() = default;

QString AbInputProfileControler::getProfileName(std::optional<int> code) const
{
    const auto profile = _getProfileInfo(code);
    if (!profile)
        return QString(QLatin1String(""));
    const QString name = profile->getName();
    // Turns a null name into an empty one, so the result is non-null even when the profile has no
    // name.
    return name.isNull() ? QString(QLatin1String("")) : name;
}

std::shared_ptr<const InputProfile>
AbInputProfileControler::getProfileInfo(const QString &name) const
{
    const auto code = getProfileCode(name);
    return code ? _getProfileInfo(code) : nullptr;
}

std::shared_ptr<const InputProfile>
AbInputProfileControler::getProfileInfo(std::optional<int> code) const
{
    return _getProfileInfo(code);
}

std::shared_ptr<const InputProfile>
AbInputProfileControler::_getProfileInfo(std::optional<int> code) const
{
    return std::dynamic_pointer_cast<const InputProfile>(_getProfile(code));
}

bool AbInputProfileControler::_isProfileExist(int code) const
{
    foundation::BOOLEAN installed;
    if (i_procDb->isInputProfileInstalled(ProfileUtil::queryDbEnv(XmlEnv::getInstance()), code,
                                          installed)
        != foundation::AbRipNativeParent::NATIVE_SUCCESS) {
        // Should the abort sequence return, the profile counts as not installed, and the unfilled
        // answer is not read.
        ProfileUtil::abortOnNativeFailure();
        return false;
    }
    return installed.booleanValue();
}

void AbInputProfileControler::_buildProfileKeyMap()
{
    for (const int code : getKeyIterator()) {
        // Codes without a usable profile are skipped, so they get no entry by name.
        if (const auto profile = _getProfileInfo(code))
            _putName(profile->getName(), code);
    }
}

const char *AbInputProfileControler::_getCodeColumn() const
{
    return DbRecord::INPUT_PROFILE_CODE;
}

std::shared_ptr<Bean> AbInputProfileControler::_createProfile(int code)
{
    auto profile = std::make_shared<InputProfile>(code);
    return profile->isBuilt() ? profile : nullptr;
}

bool AbInputProfileControler::_isOwnProfile(const Bean &profile) const
{
    return dynamic_cast<const InputProfile *>(&profile) != nullptr;
}

// The leaf picks the database query by passing a member function pointer, so one body serves
// different kinds of input profile.
int AbInputProfileControler::_getDefaultProfileCode(
    const QString &modelDefaultName,
    int (foundation::ProfileDbAccess::*query)(const foundation::ProfileDbAccess::Env &,
                                              foundation::INTEGER &))
{
    // An installed model default wins without touching the database: if its name maps to code 12,
    // 12 is returned and query is not run.
    if (const auto code = getProfileCode(modelDefaultName))
        return *code;
    foundation::INTEGER code;
    if ((i_procDb->*query)(ProfileUtil::queryDbEnv(XmlEnv::getInstance()), code)
        != foundation::AbRipNativeParent::NATIVE_SUCCESS) {
        ProfileUtil::abortOnNativeFailure();
        return -1;
    }
    return code.intValue();
}

} // namespace kelp::settings
