#include "settings/PropSetup010501.h"

namespace kelp::settings {

PropSetup010501::PropSetup010501(const QString &folder, const PrinterEnv &env)
    : AbPropPrnSetup(folder, env)
{
    _init();
}

std::unique_ptr<AbTextProperty> PropSetup010501::clone() const
{
    return std::unique_ptr<AbTextProperty>(new PropSetup010501(*this));
}

void PropSetup010501::_setDefaults()
{
    // Unconditional: these values replace stored ones whenever the defaults run (a new table,
    // or a stored table of another version).
    AbPropPrnSetup::_setDefaults();
    set(QString::fromLatin1(KEY_AUTO_MEDIA_WIDTH), true);
    set(QString::fromLatin1(KEY_USER_MEDIA_WIDTH), 1200);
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
