#include "settings/PropSetup030203.h"

namespace kelp::settings {

PropSetup030203::PropSetup030203(const QString &folder, const PrinterEnv &env)
    : AbPropPrnSetup(folder, env)
{
    _init();
}

std::unique_ptr<AbTextProperty> PropSetup030203::clone() const
{
    return std::unique_ptr<AbTextProperty>(new PropSetup030203(*this));
}

void PropSetup030203::_setDefaults()
{
    // The model has nothing to set up beyond the version.
    AbPropPrnSetup::_setDefaults();
}

} // namespace kelp::settings
