/*
 * Holds the printer command log's settings in a single object that lives inside a function-local
 * holder. getInstance asks that holder for it, and the private constructor passes the file name,
 * header and defaults to AbPropLog before _initialize runs.
 */
#include "settings/PropPrnCmdLog.h"

#include "settings/TextPropertySingleton.h"

namespace kelp::settings {

namespace {

TextPropertySingleton<PropPrnCmdLog> &propPrnCmdLogHolder()
{
    static TextPropertySingleton<PropPrnCmdLog> c_oHolder;
    return c_oHolder;
}

} // namespace

// The entries are positional and must follow the order of Defaults. The size 1048576 is 1024 *
// 1024, a fifth of the status log's 5242880.
const AbPropLog::Defaults PropPrnCmdLog::DEFAULTS = {false, true,  1048576,
                                                     2,     "ALL", "PrinterCommand.log"};

PropPrnCmdLog::PropPrnCmdLog() : AbPropLog(getFileName(), QString::fromLatin1(MY_HEADER), DEFAULTS)
{
    _initialize();
}

PropPrnCmdLog &PropPrnCmdLog::getInstance()
{
    return propPrnCmdLogHolder().get();
}

PropPrnCmdLog *PropPrnCmdLog::peekInstance()
{
    return propPrnCmdLogHolder().peek();
}

void PropPrnCmdLog::disposeInstance()
{
    propPrnCmdLogHolder().dispose();
}

QString PropPrnCmdLog::getFileName()
{
    return QString::fromLatin1(MY_FILE_NAME);
}

std::unique_ptr<AbTextProperty> PropPrnCmdLog::clone() const
{
    return std::unique_ptr<AbTextProperty>(new PropPrnCmdLog(*this));
}

} // namespace kelp::settings
