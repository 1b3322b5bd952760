/*
 * Keeps one process-wide table of bean classes, built on first use with the environment document's
 * class already in it. add() extends that same object and install() gives AccessXml a pointer to
 * it.
 */
#include "settings/DocumentClasses.h"

#include "settings/AccessXml.h"
#include "settings/BeanRegistry.h"
#include "settings/XmlEnv.h"

namespace kelp::settings {

namespace {

BeanRegistry &registry()
{
    // A class missing here reads like an undecodable file.
    static BeanRegistry classes = [] {
        BeanRegistry settingsClasses;
        settingsClasses.add(XmlEnv::xmlEnvClass());
        return settingsClasses;
    }();
    return classes;
}

} // namespace

const BeanRegistry &DocumentClasses::getRegistry()
{
    return registry();
}

void DocumentClasses::add(const BeanClass &beanClass)
{
    registry().add(beanClass);
}

void DocumentClasses::install()
{
    AccessXml::setRegistry(&getRegistry());
}

} // namespace kelp::settings
