#include "settings/PropSetup020301.h"

namespace kelp::settings {

PropSetup020301::PropSetup020301(const QString &folder, const PrinterEnv &env)
    : AbPropPrnSetup(folder, env)
{
    _init();
}

std::unique_ptr<AbTextProperty> PropSetup020301::clone() const
{
    return std::unique_ptr<AbTextProperty>(new PropSetup020301(*this));
}

void PropSetup020301::_setDefaults()
{
    // Unconditional: these values replace stored ones whenever the defaults run (a new table,
    // or a stored table of another version).
    AbPropPrnSetup::_setDefaults();
    set(QString::fromLatin1(KEY_AUTO_MEDIA_WIDTH), true);
    set(QString::fromLatin1(KEY_USER_MEDIA_WIDTH), 1600);
    set(QString::fromLatin1(KEY_MARGIN_RIGHT), 0.0);
    set(QString::fromLatin1(KEY_MARGIN_LEFT), 0.0);
    set(QString::fromLatin1(KEY_AUTO_INKSET), false);
    setInktype(0, 1);
    setInktype(1, 1);
    setColorset(0, 2);
    setColorset(1, 2);
}

} // namespace kelp::settings
