#include "settings/PropSetup060106.h"

namespace kelp::settings {

PropSetup060106::PropSetup060106(const QString &folder, const PrinterEnv &env)
    : AbPropPrnSetup(folder, env)
{
    _init();
}

std::unique_ptr<AbTextProperty> PropSetup060106::clone() const
{
    return std::unique_ptr<AbTextProperty>(new PropSetup060106(*this));
}

void PropSetup060106::_setDefaults()
{
    // The model has nothing to set up beyond the version.
    AbPropPrnSetup::_setDefaults();
}

} // namespace kelp::settings
