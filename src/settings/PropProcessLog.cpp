/*
 * Holds the process control log's settings in one shared object, created through the holder and
 * filled by AbPropLog from the file name, header and defaults given to it.
 */
#include "settings/PropProcessLog.h"

#include "settings/TextPropertySingleton.h"

namespace kelp::settings {

namespace {

TextPropertySingleton<PropProcessLog> &propProcessLogHolder()
{
    static TextPropertySingleton<PropProcessLog> c_oHolder;
    return c_oHolder;
}

} // namespace

const AbPropLog::Defaults PropProcessLog::DEFAULTS = {false, true,  5242880,
                                                      2,     "ALL", "Process.log"};

// getFileName is static, so it can be called here before the base part of the object exists.
// _initialize follows once AbPropLog has its arguments.
PropProcessLog::PropProcessLog()
    : AbPropLog(getFileName(), QString::fromLatin1(MY_HEADER), DEFAULTS)
{
    _initialize();
}

PropProcessLog &PropProcessLog::getInstance()
{
    return propProcessLogHolder().get();
}

PropProcessLog *PropProcessLog::peekInstance()
{
    return propProcessLogHolder().peek();
}

void PropProcessLog::disposeInstance()
{
    propProcessLogHolder().dispose();
}

QString PropProcessLog::getFileName()
{
    return QString::fromLatin1(MY_FILE_NAME);
}

std::unique_ptr<AbTextProperty> PropProcessLog::clone() const
{
    return std::unique_ptr<AbTextProperty>(new PropProcessLog(*this));
}

} // namespace kelp::settings
