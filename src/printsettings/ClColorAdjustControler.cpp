/*
 * Supplies what the base leaves open for this kind of preset: the folder, the preset class for a
 * profile, and the move of old flat files. The profile's major version chooses the class, by the
 * same limit for new and loaded presets, so that both get the same value range.
 */
#include "printsettings/ClColorAdjustControler.h"

#include "printsettings/PropColorAdjustV1_2.h"
#include "printsettings/PropColorAdjustV3.h"

#include "settings/DeviceProfile.h"
#include "settings/XmlEnv.h"

namespace kelp::printsettings {

namespace {

// Profiles before major version 3 take the 0..255 form, the others the 0..65535 form.
constexpr int c_nFirstV3Major = 3;

} // namespace

ClColorAdjustControler::ClColorAdjustControler(const settings::ModelItem &model)
    : AbColorAdjustControler(model)
{
    // Called here because virtual calls made during the base's construction would not reach this
    // class's overrides.
    _initialize();
}

ClColorAdjustControler::~ClColorAdjustControler() = default;

void ClColorAdjustControler::_initConcrete()
{
    i_sDirProp = i_envApp->queryColorAdjustDir();
}

std::shared_ptr<AbPropCurve>
ClColorAdjustControler::_createNew(const QString &name,
                                   std::shared_ptr<const settings::DeviceProfile> profile)
{
    // Major version 2 takes the first class, 3 and above the second.
    if (profile->getMajorVersion() < c_nFirstV3Major)
        return std::make_shared<PropColorAdjustV1_2>(this, name, profile);
    return std::make_shared<PropColorAdjustV3>(this, name, profile);
}

std::shared_ptr<AbPropCurve>
ClColorAdjustControler::_createLoaded(const QString &name,
                                      std::shared_ptr<const settings::DeviceProfile> profile)
{
    // Profile before name selects a different constructor than in _createNew; with the two swapped
    // it would still compile.
    if (profile->getMajorVersion() < c_nFirstV3Major)
        return std::make_shared<PropColorAdjustV1_2>(this, profile, name);
    return std::make_shared<PropColorAdjustV3>(this, profile, name);
}

// Constructing the object does the whole move; it is dropped at once and entered nowhere.
void ClColorAdjustControler::_migrate(const QString &name)
{
    // Presets of the flat layout all predate the 0..65535 form.
    PropColorAdjustV1_2 moved(this, name);
}

} // namespace kelp::printsettings
