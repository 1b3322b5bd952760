#include "settings/PropSetup070101.h"

namespace kelp::settings {

PropSetup070101::PropSetup070101(const QString &folder, const PrinterEnv &env)
    : AbPropPrnSetup(folder, env)
{
    _init();
}

std::unique_ptr<AbTextProperty> PropSetup070101::clone() const
{
    return std::unique_ptr<AbTextProperty>(new PropSetup070101(*this));
}

void PropSetup070101::_setDefaults()
{
    // Unconditional: these values replace stored ones whenever the defaults run (a new table,
    // or a stored table of another version).
    AbPropPrnSetup::_setDefaults();
    set(QString::fromLatin1(KEY_AUTO_MEDIA_WIDTH), true);
    set(QString::fromLatin1(KEY_USER_MEDIA_WIDTH), 1600);
    set(QString::fromLatin1(KEY_MARGIN_RIGHT), 0.0);
    set(QString::fromLatin1(KEY_MARGIN_LEFT), 0.0);
    set(QString::fromLatin1(KEY_AUTO_INKSET), false);
    setInktype(0, 10);
    setInktype(1, 10);
    // The inner model 02 carries the second colour set.
    const int colorset = getPrinterEnv().getInnerCode() == QLatin1String("02") ? 2 : 1;
    setColorset(0, colorset);
    setColorset(1, colorset);
}

} // namespace kelp::settings
