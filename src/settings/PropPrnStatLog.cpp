/*
 * Holds the printer status log's settings in one shared object and carries its own upgrade step
 * for older settings. Construction hands the defaults to AbPropLog and then calls _initialize from
 * this class's own body, where virtual calls can already reach _upTo_1_03.
 */
#include "settings/PropPrnStatLog.h"

#include "settings/TextPropertySingleton.h"

namespace kelp::settings {

namespace {

TextPropertySingleton<PropPrnStatLog> &propPrnStatLogHolder()
{
    static TextPropertySingleton<PropPrnStatLog> c_oHolder;
    return c_oHolder;
}

} // namespace

const AbPropLog::Defaults PropPrnStatLog::DEFAULTS = {false, true,   5242880,
                                                      2,     "INFO", "PrinterStatus.log"};

PropPrnStatLog::PropPrnStatLog()
    : AbPropLog(getFileName(), QString::fromLatin1(MY_HEADER), DEFAULTS)
{
    _initialize();
}

PropPrnStatLog &PropPrnStatLog::getInstance()
{
    return propPrnStatLogHolder().get();
}

PropPrnStatLog *PropPrnStatLog::peekInstance()
{
    return propPrnStatLogHolder().peek();
}

void PropPrnStatLog::disposeInstance()
{
    propPrnStatLogHolder().dispose();
}

QString PropPrnStatLog::getFileName()
{
    return QString::fromLatin1(MY_FILE_NAME);
}

std::unique_ptr<AbTextProperty> PropPrnStatLog::clone() const
{
    return std::unique_ptr<AbTextProperty>(new PropPrnStatLog(*this));
}

// Replaces the current size and count whatever they were: 1048576 and 1 would become 5242880 and
// 2. Other keys stay as they are. The two numbers repeat those in DEFAULTS, so a change there does
// not carry over to here.
void PropPrnStatLog::_upTo_1_03()
{
    // The status log used to be one small file that lost the history of a failure.
    set(QString::fromLatin1(KEY_FILE_SIZE), 5242880);
    set(QString::fromLatin1(KEY_FILE_COUNT), 2);
}

} // namespace kelp::settings
