/*
 * Records the driver folders, PPD and port monitor names in a properties file, with one shared
 * object behind a holder. The constructor binds the file in the environment folder and loads it;
 * the default values come from XmlEnv, so the environment document has to exist before defaults
 * are set.
 */
#include "settings/PropPrinterDriver.h"

#include "settings/PropertyLoading.h"
#include "settings/TextPropertySingleton.h"
#include "settings/XmlEnv.h"
#include <stdexcept>



namespace kelp::settings {

namespace {

TextPropertySingleton<PropPrinterDriver> &propPrinterDriverHolder()
{
    static TextPropertySingleton<PropPrinterDriver> c_oHolder;
    return c_oHolder;
}

} // namespace

PropPrinterDriver::PropPrinterDriver()
{
    i_sPropVersion = QString::fromLatin1(MY_VERSION);
    i_sHeader = QString::fromLatin1(MY_HEADER);
    // Version, header and path are set before this load, because it may create the file at once
    // and needs them for that.
    i_sMyFullPath = PropertyLoading::envPath(getFileName());
    PropertyLoading::loadOrCreate(*this);
}

PropPrinterDriver &PropPrinterDriver::getInstance()
{
    return propPrinterDriverHolder().get();
}

void PropPrinterDriver::disposeInstance()
{
    propPrinterDriverHolder().dispose();
}

QString PropPrinterDriver::getFileName()
{
    return QString::fromLatin1(MY_FILE_NAME);
}

std::unique_ptr<AbTextProperty> PropPrinterDriver::clone() const
{
    return std::unique_ptr<AbTextProperty>(new PropPrinterDriver(*this));
}

void PropPrinterDriver::_setDefaults()
{
    AbTextProperty::_setDefaults();
    const XmlEnv *env = XmlEnv::getInstance();
    // Tested before the first fill, so without the document none of the five entries below is set.
    if (!env)
        throw std::runtime_error("no environment document");
    PropertyLoading::fill(*this, "DriverDir", env->queryDriverDir());
    PropertyLoading::fill(*this, "PpdDir", env->queryPpdDir());
    PropertyLoading::fill(*this, "PpdFile", XmlEnv::getPpdFileName());
    PropertyLoading::fill(*this, "PortMonitorName", XmlEnv::getPortMonitorName());
    PropertyLoading::fill(*this, "PortMonitorFile", XmlEnv::getPortMonitorFileName());
}

} // namespace kelp::settings
