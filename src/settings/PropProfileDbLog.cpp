/*
 * Holds the profile database log's settings in one shared object; access, peeking and disposal all
 * pass through the same holder, while AbPropLog does the work on the values.
 */
#include "settings/PropProfileDbLog.h"

#include "settings/TextPropertySingleton.h"

namespace kelp::settings {

namespace {

TextPropertySingleton<PropProfileDbLog> &propProfileDbLogHolder()
{
    static TextPropertySingleton<PropProfileDbLog> c_oHolder;
    return c_oHolder;
}

} // namespace

const AbPropLog::Defaults PropProfileDbLog::DEFAULTS = {false, true,  5242880,
                                                        2,     "ALL", "ProfileDB.log"};

PropProfileDbLog::PropProfileDbLog()
    : AbPropLog(getFileName(), QString::fromLatin1(MY_HEADER), DEFAULTS)
{
    _initialize();
}

PropProfileDbLog &PropProfileDbLog::getInstance()
{
    return propProfileDbLogHolder().get();
}

PropProfileDbLog *PropProfileDbLog::peekInstance()
{
    return propProfileDbLogHolder().peek();
}

void PropProfileDbLog::disposeInstance()
{
    propProfileDbLogHolder().dispose();
}

QString PropProfileDbLog::getFileName()
{
    return QString::fromLatin1(MY_FILE_NAME);
}

// std::make_unique could not reach the private copy constructor, hence the plain new. The caller
// owns the copy, which is separate from the object in the holder.
std::unique_ptr<AbTextProperty> PropProfileDbLog::clone() const
{
    return std::unique_ptr<AbTextProperty>(new PropProfileDbLog(*this));
}

} // namespace kelp::settings
