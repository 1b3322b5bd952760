#include "settings/DocumentClasses.h"

#include "settings/AccessXml.h"
#include "settings/BeanRegistry.h"
#include "settings/XmlEnv.h"

namespace kelp::settings {

const BeanRegistry &DocumentClasses::getRegistry()
{
    // One line per document class; a class missing here reads like an undecodable file.
    static const BeanRegistry registry = [] {
        BeanRegistry classes;
        classes.add(XmlEnv::xmlEnvClass());
        return classes;
    }();
    return registry;
}

void DocumentClasses::install()
{
    AccessXml::setRegistry(&getRegistry());
}

} // namespace kelp::settings
