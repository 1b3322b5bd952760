#include "settings/PropSetup060201.h"

namespace kelp::settings {

PropSetup060201::PropSetup060201(const QString &folder, const PrinterEnv &env)
    : AbPropPrnSetup(folder, env)
{
    _init();
}

std::unique_ptr<AbTextProperty> PropSetup060201::clone() const
{
    return std::unique_ptr<AbTextProperty>(new PropSetup060201(*this));
}

void PropSetup060201::_setDefaults()
{
    // The model has nothing to set up beyond the version.
    AbPropPrnSetup::_setDefaults();
}

} // namespace kelp::settings
