/*
 * Keeps class descriptions by Java class name; adding a name again replaces its entry, an unknown
 * name finds nullptr.
 */
#include "settings/BeanRegistry.h"

#include "settings/BeanClass.h"

namespace kelp::settings {

void BeanRegistry::add(const BeanClass &beanClass)
{
    i_classes.insert(beanClass.getJavaName(), &beanClass);
}

const BeanClass *BeanRegistry::find(const QString &javaName) const
{
    return i_classes.value(javaName, nullptr);
}

} // namespace kelp::settings
