#include "settings/PropSetup030201.h"

namespace kelp::settings {

PropSetup030201::PropSetup030201(const QString &folder, const PrinterEnv &env)
    : AbPropPrnSetup(folder, env)
{
    _init();
}

std::unique_ptr<AbTextProperty> PropSetup030201::clone() const
{
    return std::unique_ptr<AbTextProperty>(new PropSetup030201(*this));
}

void PropSetup030201::_setDefaults()
{
    // The model has nothing to set up beyond the version.
    AbPropPrnSetup::_setDefaults();
}

} // namespace kelp::settings
