#include "settings/PropSetup060101.h"

namespace kelp::settings {

PropSetup060101::PropSetup060101(const QString &folder, const PrinterEnv &env)
    : AbPropPrnSetup(folder, env)
{
    _init();
}

std::unique_ptr<AbTextProperty> PropSetup060101::clone() const
{
    return std::unique_ptr<AbTextProperty>(new PropSetup060101(*this));
}

void PropSetup060101::_setDefaults()
{
    // The model has nothing to set up beyond the version.
    AbPropPrnSetup::_setDefaults();
}

} // namespace kelp::settings
