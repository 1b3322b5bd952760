/*
 * Supplies the stored geometry of the printer management window through one shared object. The
 * first getInstance leads to the private constructor, which names the file and then has
 * PropertyLoading read or create it; _setDefaults provides the starting values.
 */
#include "settings/PropPrnManageWindow.h"

#include "settings/PropertyLoading.h"
#include "settings/TextPropertySingleton.h"



namespace kelp::settings {

namespace {

TextPropertySingleton<PropPrnManageWindow> &propPrnManageWindowHolder()
{
    static TextPropertySingleton<PropPrnManageWindow> c_oHolder;
    return c_oHolder;
}

} // namespace

// loadOrCreate receives nothing but the object, so version, header and path are set before it.
// Calling it from this body means virtual calls on the object reach the _setDefaults below.
PropPrnManageWindow::PropPrnManageWindow()
{
    i_sPropVersion = QString::fromLatin1(MY_VERSION);
    i_sHeader = QString::fromLatin1(MY_HEADER);
    i_sMyFullPath = PropertyLoading::envPath(getFileName());
    PropertyLoading::loadOrCreate(*this);
}

PropPrnManageWindow &PropPrnManageWindow::getInstance()
{
    return propPrnManageWindowHolder().get();
}

void PropPrnManageWindow::disposeInstance()
{
    propPrnManageWindowHolder().dispose();
}

QString PropPrnManageWindow::getFileName()
{
    return QString::fromLatin1(MY_FILE_NAME);
}

std::unique_ptr<AbTextProperty> PropPrnManageWindow::clone() const
{
    return std::unique_ptr<AbTextProperty>(new PropPrnManageWindow(*this));
}

// The base defaults come first, then this window's own keys.
void PropPrnManageWindow::_setDefaults()
{
    AbTextProperty::_setDefaults();
    PropertyLoading::fill(*this, "X", 0);
    PropertyLoading::fill(*this, "Y", 0);
    PropertyLoading::fill(*this, "Width", 500);
    PropertyLoading::fill(*this, "Height", 360);
    PropertyLoading::fill(*this, "SplitV", 140);
}

} // namespace kelp::settings
