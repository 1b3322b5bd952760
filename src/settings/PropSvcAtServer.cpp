/*
 * Ties one Windows service to the common service settings: the constructor passes its description,
 * name and version to AbPropService, and a holder owns the single instance.
 */
#include "settings/PropSvcAtServer.h"

#include "settings/TextPropertySingleton.h"

namespace kelp::settings {

namespace {

TextPropertySingleton<PropSvcAtServer> &propSvcAtServerHolder()
{
    static TextPropertySingleton<PropSvcAtServer> c_oHolder;
    return c_oHolder;
}

} // namespace

PropSvcAtServer::PropSvcAtServer()
    : AbPropService(QString::fromLatin1(MY_DESC), QString::fromLatin1(MY_SERVICE_NAME),
                    QString::fromLatin1(MY_VERSION))
{
}

PropSvcAtServer &PropSvcAtServer::getInstance()
{
    return propSvcAtServerHolder().get();
}

void PropSvcAtServer::disposeInstance()
{
    propSvcAtServerHolder().dispose();
}

std::unique_ptr<AbTextProperty> PropSvcAtServer::clone() const
{
    // std::make_unique could not reach the private copy constructor, so new is called here.
    return std::unique_ptr<AbTextProperty>(new PropSvcAtServer(*this));
}

} // namespace kelp::settings
