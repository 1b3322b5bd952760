/*
 * Keeps the service's debug switches in one shared object, loaded on first use, and decides
 * whether job backup is offered. Keys absent from the file take the values in _setDefaults, where
 * the boolean switches are off. Callers that must not trigger loading use peekInstance and have to
 * handle nullptr.
 */
#include "settings/PropDebug.h"

#include "settings/PropertyLoading.h"
#include "settings/TextPropertySingleton.h"
#include "foundation/logging/AppStat.h"
#include "foundation/logging/LimitLiteral.h"



namespace kelp::settings {

namespace {

TextPropertySingleton<PropDebug> &propDebugHolder()
{
    static TextPropertySingleton<PropDebug> c_oHolder;
    return c_oHolder;
}

} // namespace

PropDebug::PropDebug()
{
    i_sPropVersion = QString::fromLatin1(MY_VERSION);
    i_sHeader = QString::fromLatin1(MY_HEADER);
    i_sMyFullPath = PropertyLoading::envPath(getFileName());
    PropertyLoading::loadOrDefaults(*this, true);
}

PropDebug &PropDebug::getInstance()
{
    return propDebugHolder().get();
}

PropDebug *PropDebug::peekInstance()
{
    return propDebugHolder().peek();
}

void PropDebug::disposeInstance()
{
    propDebugHolder().dispose();
}

QString PropDebug::getFileName()
{
    return QString::fromLatin1(MY_FILE_NAME);
}

std::unique_ptr<AbTextProperty> PropDebug::clone() const
{
    return std::unique_ptr<AbTextProperty>(new PropDebug(*this));
}

void PropDebug::_setDefaults()
{
    AbTextProperty::_setDefaults();
    PropertyLoading::fill(*this, "EnableJobBackup", false);
    PropertyLoading::fill(*this, "MaxPrinter", foundation::LimitLiteral::DFLT_MAX_PRINTER);
    PropertyLoading::fill(*this, "Ignore1394BusRepetition", false);
    PropertyLoading::fill(*this, "EnableNullPort", false);
    PropertyLoading::fill(*this, "EnablePrinterServerPort", false);
}

// The engine core is tested first, so with core 1 the key is not read: EnableJobBackup=false still
// gives true there. With another core the key alone decides.
bool PropDebug::isJobBackuppable() const
{
    return foundation::AppStat::getInstance().getCore() == 1 ||
           getBoolean(QStringLiteral("EnableJobBackup"));
}

} // namespace kelp::settings
