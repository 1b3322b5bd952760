#include "settings/PropSetup060103.h"

namespace kelp::settings {

PropSetup060103::PropSetup060103(const QString &folder, const PrinterEnv &env)
    : AbPropPrnSetup(folder, env)
{
    _init();
}

std::unique_ptr<AbTextProperty> PropSetup060103::clone() const
{
    return std::unique_ptr<AbTextProperty>(new PropSetup060103(*this));
}

void PropSetup060103::_setDefaults()
{
    // The model has nothing to set up beyond the version.
    AbPropPrnSetup::_setDefaults();
}

} // namespace kelp::settings
