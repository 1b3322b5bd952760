#include "settings/PropSetup060105.h"

namespace kelp::settings {

PropSetup060105::PropSetup060105(const QString &folder, const PrinterEnv &env)
    : AbPropPrnSetup(folder, env)
{
    _init();
}

std::unique_ptr<AbTextProperty> PropSetup060105::clone() const
{
    return std::unique_ptr<AbTextProperty>(new PropSetup060105(*this));
}

void PropSetup060105::_setDefaults()
{
    // The model has nothing to set up beyond the version.
    AbPropPrnSetup::_setDefaults();
}

} // namespace kelp::settings
