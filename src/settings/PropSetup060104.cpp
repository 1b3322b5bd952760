#include "settings/PropSetup060104.h"

namespace kelp::settings {

PropSetup060104::PropSetup060104(const QString &folder, const PrinterEnv &env)
    : AbPropPrnSetup(folder, env)
{
    _init();
}

std::unique_ptr<AbTextProperty> PropSetup060104::clone() const
{
    return std::unique_ptr<AbTextProperty>(new PropSetup060104(*this));
}

void PropSetup060104::_setDefaults()
{
    // The model has nothing to set up beyond the version.
    AbPropPrnSetup::_setDefaults();
}

} // namespace kelp::settings
