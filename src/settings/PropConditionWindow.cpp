/*
 * Holds the stored geometry of the condition window in one shared property object. getInstance and
 * disposeInstance both go through the same holder; the file supplies the keys it has and
 * _setDefaults the rest.
 */
#include "settings/PropConditionWindow.h"

#include "settings/PropertyLoading.h"
#include "settings/TextPropertySingleton.h"



namespace kelp::settings {

namespace {

TextPropertySingleton<PropConditionWindow> &propConditionWindowHolder()
{
    static TextPropertySingleton<PropConditionWindow> c_oHolder;
    return c_oHolder;
}

} // namespace

PropConditionWindow::PropConditionWindow()
{
    i_sPropVersion = QString::fromLatin1(MY_VERSION);
    i_sHeader = QString::fromLatin1(MY_HEADER);
    i_sMyFullPath = PropertyLoading::envPath(getFileName());
    // The loader is handed nothing but this object, so version, header and path have to be set
    // before this call.
    PropertyLoading::loadOrCreate(*this);
}

PropConditionWindow &PropConditionWindow::getInstance()
{
    return propConditionWindowHolder().get();
}

void PropConditionWindow::disposeInstance()
{
    propConditionWindowHolder().dispose();
}

QString PropConditionWindow::getFileName()
{
    return QString::fromLatin1(MY_FILE_NAME);
}

std::unique_ptr<AbTextProperty> PropConditionWindow::clone() const
{
    // Plain new, because std::make_unique has no access to the private copy constructor.
    return std::unique_ptr<AbTextProperty>(new PropConditionWindow(*this));
}

void PropConditionWindow::_setDefaults()
{
    AbTextProperty::_setDefaults();
    PropertyLoading::fill(*this, "X", 0);
    PropertyLoading::fill(*this, "Y", 0);
    PropertyLoading::fill(*this, "Width", 440);
    PropertyLoading::fill(*this, "Height", 400);
    PropertyLoading::fill(*this, "SplitV", 300);
    PropertyLoading::fill(*this, "SplitH", 150);
}

} // namespace kelp::settings
