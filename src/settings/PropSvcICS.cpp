#include "settings/PropSvcICS.h"

#include "settings/TextPropertySingleton.h"

namespace kelp::settings {

namespace {

TextPropertySingleton<PropSvcICS> &holder()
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
    return holder().get();
}

void PropSvcICS::disposeInstance()
{
    holder().dispose();
}

std::unique_ptr<AbTextProperty> PropSvcICS::clone() const
{
    return std::unique_ptr<AbTextProperty>(new PropSvcICS(*this));
}

} // namespace kelp::settings
