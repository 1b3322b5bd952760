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
    const std::unique_ptr<AbTextProperty> defaults = property.clone();
    defaults->clear();
    defaults->setDefaults();
    for (const char *key : {"Width", "Height"}) {
        const QString name = QString::fromLatin1(key);
        if (property.containsKey(name) && property.getString(name) != defaults->getString(name))
            return true;
    }
    return false;
}

} // namespace kelp::settings
