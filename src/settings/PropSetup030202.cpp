#include "settings/PropSetup030202.h"

namespace kelp::settings {

PropSetup030202::PropSetup030202(const QString &folder, const PrinterEnv &env)
    : AbPropPrnSetup(folder, env)
{
    _init();
}

std::unique_ptr<AbTextProperty> PropSetup030202::clone() const
{
    return std::unique_ptr<AbTextProperty>(new PropSetup030202(*this));
}

void PropSetup030202::_setDefaults()
{
    // The model has nothing to set up beyond the version.
    AbPropPrnSetup::_setDefaults();
}

} // namespace kelp::settings
