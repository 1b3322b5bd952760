/*
 * Supplies the printer status window's geometry, media step sizes and shown flag through one
 * shared object. The holder creates it on demand, the constructor sets its identity and loads it,
 * and _setDefaults gives the starting values.
 */
#include "settings/PropPrnStatWindow.h"

#include "settings/PropertyLoading.h"
#include "settings/TextPropertySingleton.h"



namespace kelp::settings {

namespace {

// The holder is a function-local static, so it is built on first use and its construction is
// thread-safe; getInstance and disposeInstance must both go through it to act on the same object.
TextPropertySingleton<PropPrnStatWindow> &propPrnStatWindowHolder()
{
    static TextPropertySingleton<PropPrnStatWindow> c_oHolder;
    return c_oHolder;
}

} // namespace

PropPrnStatWindow::PropPrnStatWindow()
{
    i_sPropVersion = QString::fromLatin1(MY_VERSION);
    i_sHeader = QString::fromLatin1(MY_HEADER);
    i_sMyFullPath = PropertyLoading::envPath(getFileName());
    PropertyLoading::loadOrCreate(*this);
}

PropPrnStatWindow &PropPrnStatWindow::getInstance()
{
    return propPrnStatWindowHolder().get();
}

void PropPrnStatWindow::disposeInstance()
{
    propPrnStatWindowHolder().dispose();
}

QString PropPrnStatWindow::getFileName()
{
    return QString::fromLatin1(MY_FILE_NAME);
}

std::unique_ptr<AbTextProperty> PropPrnStatWindow::clone() const
{
    return std::unique_ptr<AbTextProperty>(new PropPrnStatWindow(*this));
}

// Integer keys and the boolean IsShown go through the same fill call. Code that reads them must
// use the exact key spelling given here, since no constants are declared for them.
void PropPrnStatWindow::_setDefaults()
{
    AbTextProperty::_setDefaults();
    PropertyLoading::fill(*this, "X", 0);
    PropertyLoading::fill(*this, "Y", 0);
    PropertyLoading::fill(*this, "Width", 300);
    PropertyLoading::fill(*this, "Height", 400);
    PropertyLoading::fill(*this, "SplitV", 250);
    PropertyLoading::fill(*this, "MediaIncWidth", 10);
    PropertyLoading::fill(*this, "MediaIncRightMargin", 10);
    PropertyLoading::fill(*this, "MediaIncLeftMargin", 10);
    PropertyLoading::fill(*this, "IsShown", false);
}

} // namespace kelp::settings
