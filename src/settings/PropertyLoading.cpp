/*
 * Chooses between a settings file and its defaults when a settings object is made, and builds the
 * file's path in the Env folder. Both loaders ask the existence test first and differ in whether
 * defaults are saved or merged after a load. The fill overloads are the building blocks of the
 * defaults step.
 */
#include "settings/PropertyLoading.h"

#include "settings/AbTextProperty.h"
#include "settings/XmlEnv.h"

#include "foundation/values/BOOLEAN.h"
#include "foundation/logging/SimpleExceptionHandler.h"

#include <exception>
#include <stdexcept>

namespace kelp::settings {

void PropertyLoading::loadOrCreate(AbTextProperty &property)
{
    // The flag is filled in by isExistProperty and is read only when that call succeeded.
    foundation::BOOLEAN exists;
    if (!property.isExistProperty(exists))
        return;
    if (exists.booleanValue()) {
        property.loadProperty();
    } else {
        property.setDefaults();
        // A failed first write has told the operator; the defaults stay in memory and the next
        // save writes them.
        (void)property.saveProperty();
    }
}

void PropertyLoading::loadOrDefaults(AbTextProperty &property, bool fillAfterLoad)
{
    foundation::BOOLEAN exists;
    if (!property.isExistProperty(exists))
        return;
    if (exists.booleanValue()) {
        // Loading comes before the defaults, since fill decides by the keys already in the table.
        property.loadProperty();
        if (fillAfterLoad)
            property.setDefaults();
    } else {
        property.setDefaults();
    }
}

QString PropertyLoading::envDir_()
{
    const XmlEnv *env = XmlEnv::getInstance();
    if (!env)
        throw std::runtime_error("no environment document");
    return env->queryEnvDir_();
}

QString PropertyLoading::envPath(const QString &fileName)
{
    try {
        // envDir_ ends with a separator, so the name is simply appended.
        return envDir_() + fileName;
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
    }
    return QString();
}

void PropertyLoading::fill(AbTextProperty &property, const char *key, int value)
{
    const QString name = QString::fromLatin1(key);
    if (!property.containsKey(name))
        property.set(name, value);
}

void PropertyLoading::fill(AbTextProperty &property, const char *key, bool value)
{
    const QString name = QString::fromLatin1(key);
    if (!property.containsKey(name))
        property.set(name, value);
}

void PropertyLoading::fill(AbTextProperty &property, const char *key, const QString &value)
{
    const QString name = QString::fromLatin1(key);
    if (!property.containsKey(name))
        property.set(name, value);
}

void PropertyLoading::fill(AbTextProperty &property, const char *key, const char *value)
{
    // Without this overload a string literal would pick the bool version, because C++ prefers
    // pointer to bool over a conversion to QString.
    fill(property, key, QString::fromLatin1(value));
}

} // namespace kelp::settings
