/*
 * Holds the service control log's settings in one shared object, built on demand by the holder and
 * set up by AbPropLog from the defaults below.
 */
#include "settings/PropServiceLog.h"

#include "settings/TextPropertySingleton.h"

namespace kelp::settings {

namespace {

TextPropertySingleton<PropServiceLog> &propServiceLogHolder()
{
    static TextPropertySingleton<PropServiceLog> c_oHolder;
    return c_oHolder;
}

} // namespace

const AbPropLog::Defaults PropServiceLog::DEFAULTS = {false, true,  5242880,
                                                      2,     "ALL", "Service.log"};

PropServiceLog::PropServiceLog()
    : AbPropLog(getFileName(), QString::fromLatin1(MY_HEADER), DEFAULTS)
{
    _initialize();
}

PropServiceLog &PropServiceLog::getInstance()
{
    return propServiceLogHolder().get();
}

PropServiceLog *PropServiceLog::peekInstance()
{
    return propServiceLogHolder().peek();
}

void PropServiceLog::disposeInstance()
{
    propServiceLogHolder().dispose();
}

QString PropServiceLog::getFileName()
{
    return QString::fromLatin1(MY_FILE_NAME);
}

// The copy constructor is used, not the default one, so cloning does not run _initialize again.
// The caller owns the result.
std::unique_ptr<AbTextProperty> PropServiceLog::clone() const
{
    return std::unique_ptr<AbTextProperty>(new PropServiceLog(*this));
}

} // namespace kelp::settings
