#include "settings/PropSetup050101.h"

namespace kelp::settings {

PropSetup050101::PropSetup050101(const QString &folder, const PrinterEnv &env)
    : AbPropPrnSetup(folder, env)
{
    _init();
}

std::unique_ptr<AbTextProperty> PropSetup050101::clone() const
{
    return std::unique_ptr<AbTextProperty>(new PropSetup050101(*this));
}

void PropSetup050101::_setDefaults()
{
    // Unconditional: these values replace stored ones whenever the defaults run (a new table,
    // or a stored table of another version).
    AbPropPrnSetup::_setDefaults();
    set(QString::fromLatin1(KEY_AUTO_MEDIA_WIDTH), true);
    set(QString::fromLatin1(KEY_USER_MEDIA_WIDTH), 1100);
    set(QString::fromLatin1(KEY_MARGIN_RIGHT), 0.0);
    set(QString::fromLatin1(KEY_MARGIN_LEFT), 0.0);
}

} // namespace kelp::settings
