/*
 * Wraps the property access of a print-area preset so that callers can pass a null preset and a
 * plain Latin-1 key.
 */
#include "layout/AreaPresetValues.h"

#include "settings/AbTextProperty.h"

namespace kelp::layout::areapreset {

double get(const settings::AbTextProperty *area, const char *key)
{
    return area ? area->getDouble(QString::fromLatin1(key)) : 0.0;
}

int getInt(const settings::AbTextProperty *area, const char *key)
{
    return area ? area->getInteger(QString::fromLatin1(key)) : 0;
}

void set(settings::AbTextProperty *area, const char *key, double value)
{
    if (!area)
        return;
    // Negative zero also compares equal to 0.0, so it too is stored as the whole number 0.
    if (value == 0.0)
        area->set(QString::fromLatin1(key), 0);
    else
        area->set(QString::fromLatin1(key), value);
}

} // namespace kelp::layout::areapreset
