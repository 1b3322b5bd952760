/*
 * Gives AbPropLog the file name, header and default values of the file access log and shares one
 * instance of the result.
 */
#include "settings/PropFileIoLog.h"

#include "settings/TextPropertySingleton.h"

namespace kelp::settings {

namespace {

TextPropertySingleton<PropFileIoLog> &propFileIoLogHolder()
{
    static TextPropertySingleton<PropFileIoLog> c_oHolder;
    return c_oHolder;
}

} // namespace

// The values are positional and must keep the field order of AbPropLog::Defaults; 5242880 is 5 *
// 1024 * 1024.
const AbPropLog::Defaults PropFileIoLog::DEFAULTS = {false, true, 5242880, 2, "ALL", "FileIo.log"};

PropFileIoLog::PropFileIoLog() : AbPropLog(getFileName(), QString::fromLatin1(MY_HEADER), DEFAULTS)
{
    // Called here and not in the base constructor, where virtual calls would not yet reach this
    // class.
    _initialize();
}

PropFileIoLog &PropFileIoLog::getInstance()
{
    return propFileIoLogHolder().get();
}

PropFileIoLog *PropFileIoLog::peekInstance()
{
    return propFileIoLogHolder().peek();
}

void PropFileIoLog::disposeInstance()
{
    propFileIoLogHolder().dispose();
}

QString PropFileIoLog::getFileName()
{
    return QString::fromLatin1(MY_FILE_NAME);
}

std::unique_ptr<AbTextProperty> PropFileIoLog::clone() const
{
    return std::unique_ptr<AbTextProperty>(new PropFileIoLog(*this));
}

} // namespace kelp::settings
