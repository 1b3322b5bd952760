/*
 * Gives AbPropService the description, name and version of one service, and shares the resulting
 * settings table as a single instance owned by a holder.
 */
#include "settings/PropSvcAtSpool.h"

#include "settings/TextPropertySingleton.h"

namespace kelp::settings {

namespace {

TextPropertySingleton<PropSvcAtSpool> &propSvcAtSpoolHolder()
{
    // A function-local static is built on the first call, and C++ guards that against concurrent
    // callers.
    static TextPropertySingleton<PropSvcAtSpool> c_oHolder;
    return c_oHolder;
}

} // namespace

PropSvcAtSpool::PropSvcAtSpool()
    : AbPropService(QString::fromLatin1(MY_DESC), QString::fromLatin1(MY_SERVICE_NAME),
                    QString::fromLatin1(MY_VERSION))
{
}

PropSvcAtSpool &PropSvcAtSpool::getInstance()
{
    return propSvcAtSpoolHolder().get();
}

void PropSvcAtSpool::disposeInstance()
{
    propSvcAtSpoolHolder().dispose();
}

std::unique_ptr<AbTextProperty> PropSvcAtSpool::clone() const
{
    return std::unique_ptr<AbTextProperty>(new PropSvcAtSpool(*this));
}

} // namespace kelp::settings
