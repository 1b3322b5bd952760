/*
 * Fixes the description, service name and version with which AbPropService sets up this table, and
 * hands out one shared instance through a holder.
 */
#include "settings/PropSvcICS.h"

#include "settings/TextPropertySingleton.h"

namespace kelp::settings {

namespace {

TextPropertySingleton<PropSvcICS> &propSvcICSHolder()
{
    static TextPropertySingleton<PropSvcICS> c_oHolder;
    return c_oHolder;
}

} // namespace

PropSvcICS::PropSvcICS()
    : AbPropService(QString::fromLatin1(MY_DESC), QString::fromLatin1(MY_SERVICE_NAME),
                    QString::fromLatin1(MY_VERSION))
{
}

PropSvcICS &PropSvcICS::getInstance()
{
    return propSvcICSHolder().get();
}

void PropSvcICS::disposeInstance()
{
    propSvcICSHolder().dispose();
}

std::unique_ptr<AbTextProperty> PropSvcICS::clone() const
{
    // The private copy constructor is reachable from this member, but not from std::make_unique.
    return std::unique_ptr<AbTextProperty>(new PropSvcICS(*this));
}

} // namespace kelp::settings
