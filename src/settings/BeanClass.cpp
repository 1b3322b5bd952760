/*
 * Looks up the properties of a bean class by name and shortens its Java class name.
 */
#include "settings/BeanClass.h"

#include <utility>

namespace kelp::settings {

BeanClass::BeanClass(QString javaName, std::function<std::unique_ptr<Bean>()> factory,
                     QList<BeanProperty> properties, qint64 mostFileBytes)
    : i_strJavaName(std::move(javaName)), i_factory(std::move(factory)),
      i_properties(std::move(properties)), i_lMostFileBytes(mostFileBytes)
{
}

QString BeanClass::getSimpleName() const
{
    // With no dot, lastIndexOf gives -1, so mid(0) keeps the whole name.
    return i_strJavaName.mid(i_strJavaName.lastIndexOf(QLatin1Char('.')) + 1);
}

const BeanProperty *BeanClass::findProperty(const QString &name) const
{
    // The first match wins; the pointer lives only as long as this object's list.
    for (const BeanProperty &p : i_properties) {
        if (p.name == name)
            return &p;
    }
    return nullptr;
}

} // namespace kelp::settings
