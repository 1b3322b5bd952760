#include "settings/PropSetup040202.h"

namespace kelp::settings {

PropSetup040202::PropSetup040202(const QString &folder, const PrinterEnv &env)
    : AbPropPrnSetup(folder, env)
{
    _init();
}

std::unique_ptr<AbTextProperty> PropSetup040202::clone() const
{
    return std::unique_ptr<AbTextProperty>(new PropSetup040202(*this));
}

void PropSetup040202::_setDefaults()
{
    // Unconditional: these values replace stored ones whenever the defaults run (a new table,
    // or a stored table of another version).
    AbPropPrnSetup::_setDefaults();
    setHeaterSpecify(2, 0);
    setHeaterTemp(2, 0);
}

} // namespace kelp::settings
