#include "settings/PropSetup012201.h"

namespace kelp::settings {

PropSetup012201::PropSetup012201(const QString &folder, const PrinterEnv &env)
    : AbPropPrnSetup(folder, env)
{
    _init();
}

std::unique_ptr<AbTextProperty> PropSetup012201::clone() const
{
    return std::unique_ptr<AbTextProperty>(new PropSetup012201(*this));
}

void PropSetup012201::_setDefaults()
{
    // Unconditional: these values replace stored ones whenever the defaults run (a new table,
    // or a stored table of another version).
    AbPropPrnSetup::_setDefaults();
    set(QString::fromLatin1(KEY_AUTO_MEDIA_WIDTH), true);
    set(QString::fromLatin1(KEY_USER_MEDIA_WIDTH), 1200);
    set(QString::fromLatin1(KEY_MARGIN_RIGHT), 0.0);
    set(QString::fromLatin1(KEY_MARGIN_LEFT), 0.0);
}

} // namespace kelp::settings
