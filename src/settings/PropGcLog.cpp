/*
 * Describes the GC log to AbPropLog and shares one instance; its defaults equal those of the file
 * access log except for the log name.
 */
#include "settings/PropGcLog.h"

#include "settings/TextPropertySingleton.h"

namespace kelp::settings {

namespace {

TextPropertySingleton<PropGcLog> &propGcLogHolder()
{
    static TextPropertySingleton<PropGcLog> c_oHolder;
    return c_oHolder;
}

} // namespace

const AbPropLog::Defaults PropGcLog::DEFAULTS = {false, true, 5242880, 2, "ALL", "GC.log"};

// getFileName can be called before the base is constructed because it is static and touches no
// member.
PropGcLog::PropGcLog() : AbPropLog(getFileName(), QString::fromLatin1(MY_HEADER), DEFAULTS)
{
    _initialize();
}

PropGcLog &PropGcLog::getInstance()
{
    return propGcLogHolder().get();
}

PropGcLog *PropGcLog::peekInstance()
{
    return propGcLogHolder().peek();
}

void PropGcLog::disposeInstance()
{
    propGcLogHolder().dispose();
}

QString PropGcLog::getFileName()
{
    return QString::fromLatin1(MY_FILE_NAME);
}

std::unique_ptr<AbTextProperty> PropGcLog::clone() const
{
    // The copy constructor is private, which rules out std::make_unique.
    return std::unique_ptr<AbTextProperty>(new PropGcLog(*this));
}

} // namespace kelp::settings
