/*
 * Gives the print-log settings their defaults and one shared object, reached through a holder that
 * creates, peeks at and drops it.
 */
#include "settings/PropPrintLog.h"

#include "settings/TextPropertySingleton.h"

namespace kelp::settings {

namespace {

TextPropertySingleton<PropPrintLog> &propPrintLogHolder()
{
    // A local static is built on first use, and C++ guards that against two threads arriving
    // together.
    static TextPropertySingleton<PropPrintLog> c_oHolder;
    return c_oHolder;
}

} // namespace

// The size 10485760 is 10 * 1024 * 1024. The last field, a file name in the driver log's defaults,
// is null here because jobs name their own files.
const AbPropLog::Defaults PropPrintLog::DEFAULTS = {false, true, 10485760, 1, "INFO", nullptr};

PropPrintLog::PropPrintLog() : AbPropLog(getFileName(), QString::fromLatin1(MY_HEADER), DEFAULTS)
{
    _initialize();
}

PropPrintLog &PropPrintLog::getInstance()
{
    return propPrintLogHolder().get();
}

PropPrintLog *PropPrintLog::peekInstance()
{
    return propPrintLogHolder().peek();
}

void PropPrintLog::disposeInstance()
{
    propPrintLogHolder().dispose();
}

QString PropPrintLog::getFileName()
{
    return QString::fromLatin1(MY_FILE_NAME);
}

std::unique_ptr<AbTextProperty> PropPrintLog::clone() const
{
    return std::unique_ptr<AbTextProperty>(new PropPrintLog(*this));
}

} // namespace kelp::settings
