#include "settings/PropSetup030204.h"

namespace kelp::settings {

PropSetup030204::PropSetup030204(const QString &folder, const PrinterEnv &env)
    : AbPropPrnSetup(folder, env)
{
    _init();
}

std::unique_ptr<AbTextProperty> PropSetup030204::clone() const
{
    return std::unique_ptr<AbTextProperty>(new PropSetup030204(*this));
}

void PropSetup030204::_setDefaults()
{
    // The model has nothing to set up beyond the version.
    AbPropPrnSetup::_setDefaults();
}

} // namespace kelp::settings
