/*
 * Sets up the service settings of the print spooler through AbPropService and keeps them as one
 * shared instance in a holder.
 */
#include "settings/PropSvcPrintSpooler.h"

#include "settings/TextPropertySingleton.h"

namespace kelp::settings {

namespace {

TextPropertySingleton<PropSvcPrintSpooler> &propSvcPrintSpoolerHolder()
{
    static TextPropertySingleton<PropSvcPrintSpooler> c_oHolder;
    return c_oHolder;
}

} // namespace

// A fourth argument, 500, goes to the base constructor here; PropSvcAtServer, for one, passes just
// three and leaves it out.
PropSvcPrintSpooler::PropSvcPrintSpooler()
    : AbPropService(QString::fromLatin1(MY_DESC), QString::fromLatin1(MY_SERVICE_NAME),
                    QString::fromLatin1(MY_VERSION), 500)
{
}

PropSvcPrintSpooler &PropSvcPrintSpooler::getInstance()
{
    return propSvcPrintSpoolerHolder().get();
}

void PropSvcPrintSpooler::disposeInstance()
{
    propSvcPrintSpoolerHolder().dispose();
}

std::unique_ptr<AbTextProperty> PropSvcPrintSpooler::clone() const
{
    return std::unique_ptr<AbTextProperty>(new PropSvcPrintSpooler(*this));
}

} // namespace kelp::settings
