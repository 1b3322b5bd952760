/*
 * Reads window geometry from a text property and tells an operator's value from a default by
 * comparing it with a freshly defaulted clone.
 */
#include "settings/StoredBounds.h"

#include "settings/AbTextProperty.h"

namespace kelp::settings {

QRect StoredBounds::of(const AbTextProperty &property)
{
    const auto value = [&property](const char *key) {
        return property.getInteger(QString::fromLatin1(key));
    };
    return QRect(value("X"), value("Y"), value("Width"), value("Height"));
}

bool StoredBounds::isStored(const AbTextProperty &property)
{
    return isStored(property, QStringLiteral("Width")) ||
           isStored(property, QStringLiteral("Height"));
}

bool StoredBounds::isStored(const AbTextProperty &property, const QString &key)
{
    if (!property.containsKey(key))
        return false;
    // The defaults are rebuilt in a clone, so the caller's property is not altered. A value set
    // back to exactly the default counts as not stored.
    const std::unique_ptr<AbTextProperty> defaults = property.clone();
    defaults->clear();
    defaults->setDefaults();
    return property.getString(key) != defaults->getString(key);
}

std::optional<int> StoredBounds::dividerOf(const AbTextProperty &property, const QString &key)
{
    if (!isStored(property, key))
        return std::nullopt;
    return property.getInteger(key);
}

} // namespace kelp::settings
