/*
 * Gives the printer-driver log its defaults and one shared settings object, which a holder creates
 * on the first getInstance and drops on disposeInstance.
 */
#include "settings/PropPrinterDriverLog.h"

#include "settings/TextPropertySingleton.h"

namespace kelp::settings {

namespace {

TextPropertySingleton<PropPrinterDriverLog> &propPrinterDriverLogHolder()
{
    static TextPropertySingleton<PropPrinterDriverLog> c_oHolder;
    return c_oHolder;
}

} // namespace

// The size 5242880 is 5 * 1024 * 1024. Unlike the print log, this one has a fixed file name.
const AbPropLog::Defaults PropPrinterDriverLog::DEFAULTS = {false, true,  5242880,
                                                            2,     "ALL", "PrinterDriver.log"};

// getFileName is static, so it can be called here before the base class is constructed.
PropPrinterDriverLog::PropPrinterDriverLog()
    : AbPropLog(getFileName(), QString::fromLatin1(MY_HEADER), DEFAULTS)
{
    _initialize();
}

PropPrinterDriverLog &PropPrinterDriverLog::getInstance()
{
    return propPrinterDriverLogHolder().get();
}

PropPrinterDriverLog *PropPrinterDriverLog::peekInstance()
{
    // Gives null until getInstance has made the object, so callers must test the pointer.
    return propPrinterDriverLogHolder().peek();
}

void PropPrinterDriverLog::disposeInstance()
{
    propPrinterDriverLogHolder().dispose();
}

QString PropPrinterDriverLog::getFileName()
{
    return QString::fromLatin1(MY_FILE_NAME);
}

std::unique_ptr<AbTextProperty> PropPrinterDriverLog::clone() const
{
    return std::unique_ptr<AbTextProperty>(new PropPrinterDriverLog(*this));
}

} // namespace kelp::settings
