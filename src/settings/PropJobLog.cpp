/*
 * Gives AbPropLog the file name, header and defaults of the per-job logs and shares one instance
 * of the result.
 */
#include "settings/PropJobLog.h"

#include "settings/TextPropertySingleton.h"

namespace kelp::settings {

namespace {

TextPropertySingleton<PropJobLog> &propJobLogHolder()
{
    static TextPropertySingleton<PropJobLog> c_oHolder;
    return c_oHolder;
}

} // namespace

// The last field is nullptr, where the other two logs give a fixed name, because each folder names
// its own log. 10485760 is 10 * 1024 * 1024.
const AbPropLog::Defaults PropJobLog::DEFAULTS = {false, true, 10485760, 1, "INFO", nullptr};

PropJobLog::PropJobLog() : AbPropLog(getFileName(), QString::fromLatin1(MY_HEADER), DEFAULTS)
{
    _initialize();
}

PropJobLog &PropJobLog::getInstance()
{
    return propJobLogHolder().get();
}

PropJobLog *PropJobLog::peekInstance()
{
    // Callers must be ready for nullptr, both before the first getInstance and after
    // disposeInstance.
    return propJobLogHolder().peek();
}

void PropJobLog::disposeInstance()
{
    propJobLogHolder().dispose();
}

QString PropJobLog::getFileName()
{
    return QString::fromLatin1(MY_FILE_NAME);
}

std::unique_ptr<AbTextProperty> PropJobLog::clone() const
{
    return std::unique_ptr<AbTextProperty>(new PropJobLog(*this));
}

} // namespace kelp::settings
