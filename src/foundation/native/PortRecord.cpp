/*
 * Converts stored values to the type asked for; a missing key gives an invalid QVariant, which
 * converts to zero, false or null, so containsKey() is needed to tell it from a stored zero.
 */
#include "foundation/native/PortRecord.h"

namespace kelp::foundation {

QString PortRecord::getString(const QString &key) const
{
    const QVariant value = get(key);
    return value.isValid() ? value.toString() : QString();
}

qint64 PortRecord::getLong(const QString &key) const
{
    return get(key).toLongLong();
}

int PortRecord::getInteger(const QString &key) const
{
    // Text is converted too: "12" reads as 12, "abc" as 0.
    return get(key).toInt();
}

float PortRecord::getFloat(const QString &key) const
{
    return get(key).toFloat();
}

double PortRecord::getDouble(const QString &key) const
{
    return get(key).toDouble();
}

QDateTime PortRecord::getDate(const QString &key) const
{
    return get(key).toDateTime();
}

bool PortRecord::getBoolean(const QString &key) const
{
    return get(key).toBool();
}

} // namespace kelp::foundation
