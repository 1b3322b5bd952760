/*
 * Supplies a shared preset controller with what is special to separation adjust presets: their
 * folder, and how a PropSeparationAdjust is made new, loaded or moved.
 */
#include "printsettings/SpColorAdjustControler.h"

#include "printsettings/PropSeparationAdjust.h"

#include "settings/XmlEnv.h"

namespace kelp::printsettings {

SpColorAdjustControler::SpColorAdjustControler(const settings::ModelItem &model)
    : AbColorAdjustControler(model)
{
    _initialize();
}

SpColorAdjustControler::~SpColorAdjustControler() = default;

void SpColorAdjustControler::_initConcrete()
{
    i_sDirProp = i_envApp->querySeparationAdjustDir();
}

std::shared_ptr<AbPropCurve>
SpColorAdjustControler::_createNew(const QString &name,
                                   std::shared_ptr<const settings::DeviceProfile> profile)
{
    // The argument order picks the constructor: name before profile for a new preset, profile
    // before name for a loaded one.
    return std::make_shared<PropSeparationAdjust>(this, name, profile);
}

std::shared_ptr<AbPropCurve>
SpColorAdjustControler::_createLoaded(const QString &name,
                                      std::shared_ptr<const settings::DeviceProfile> profile)
{
    return std::make_shared<PropSeparationAdjust>(this, profile, name);
}

void SpColorAdjustControler::_migrate(const QString &name)
{
    // The object is dropped at once; constructing it from the name alone does the work.
    PropSeparationAdjust moved(this, name);
}

} // namespace kelp::printsettings
