/*
 * Supplies the application log's file name, header and default values to AbPropLog, which does the
 * property handling, and keeps the one instance in a holder made on first use.
 */
#include "settings/PropAppLog.h"

#include "settings/TextPropertySingleton.h"

namespace kelp::settings {

namespace {

TextPropertySingleton<PropAppLog> &propAppLogHolder()
{
    static TextPropertySingleton<PropAppLog> c_oHolder;
    return c_oHolder;
}

} // namespace

const AbPropLog::Defaults PropAppLog::DEFAULTS = {false, true,   10485760,
                                                  2,     "INFO", "APPLICATION.log"};

PropAppLog::PropAppLog() : AbPropLog(getFileName(), QString::fromLatin1(MY_HEADER), DEFAULTS)
{
    // Called here and not in the base constructor, since virtual calls reach this class's
    // overrides only once the base part is built.
    _initialize();
}

PropAppLog &PropAppLog::getInstance()
{
    return propAppLogHolder().get();
}

PropAppLog *PropAppLog::peekInstance()
{
    return propAppLogHolder().peek();
}

void PropAppLog::disposeInstance()
{
    propAppLogHolder().dispose();
}

QString PropAppLog::getFileName()
{
    return QString::fromLatin1(MY_FILE_NAME);
}

std::unique_ptr<AbTextProperty> PropAppLog::clone() const
{
    // The copy constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<AbTextProperty>(new PropAppLog(*this));
}

void PropAppLog::_upTo_1_03()
{
    // Older files kept more application logs than the log folder is meant to hold.
    set(QString::fromLatin1(KEY_FILE_COUNT), 2);
}

} // namespace kelp::settings
