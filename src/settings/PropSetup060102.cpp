#include "settings/PropSetup060102.h"

namespace kelp::settings {

PropSetup060102::PropSetup060102(const QString &folder, const PrinterEnv &env)
    : AbPropPrnSetup(folder, env)
{
    _init();
}

std::unique_ptr<AbTextProperty> PropSetup060102::clone() const
{
    return std::unique_ptr<AbTextProperty>(new PropSetup060102(*this));
}

void PropSetup060102::_setDefaults()
{
    // The model has nothing to set up beyond the version.
    AbPropPrnSetup::_setDefaults();
}

} // namespace kelp::settings
