#include "settings/PropSetup010503.h"

namespace kelp::settings {

PropSetup010503::PropSetup010503(const QString &folder, const PrinterEnv &env)
    : AbPropPrnSetup(folder, env)
{
    _init();
}

std::unique_ptr<AbTextProperty> PropSetup010503::clone() const
{
    return std::unique_ptr<AbTextProperty>(new PropSetup010503(*this));
}

void PropSetup010503::_setDefaults()
{
    // Unconditional: these values replace stored ones whenever the defaults run (a new table,
    // or a stored table of another version).
    AbPropPrnSetup::_setDefaults();
    set(QString::fromLatin1(KEY_AUTO_MEDIA_WIDTH), true);
    set(QString::fromLatin1(KEY_USER_MEDIA_WIDTH), 3250);
    set(QString::fromLatin1(KEY_MARGIN_RIGHT), 0.0);
    set(QString::fromLatin1(KEY_MARGIN_LEFT), 0.0);
    setHeaterSpecify(1, 0);
    setHeaterSpecify(2, 0);
    setHeaterSpecify(3, 0);
    setHeaterTemp(1, 0);
    setHeaterTemp(2, 0);
    setHeaterTemp(3, 0);
}

} // namespace kelp::settings
