/*
 * Supplies the job property dialog's position and size through one shared object, which the
 * constructor identifies by version, header and path before loading it.
 */
#include "settings/PropPropertyDialog.h"

#include "settings/PropertyLoading.h"
#include "settings/TextPropertySingleton.h"



namespace kelp::settings {

namespace {

TextPropertySingleton<PropPropertyDialog> &propPropertyDialogHolder()
{
    static TextPropertySingleton<PropPropertyDialog> c_oHolder;
    return c_oHolder;
}

} // namespace

PropPropertyDialog::PropPropertyDialog()
{
    i_sPropVersion = QString::fromLatin1(MY_VERSION);
    i_sHeader = QString::fromLatin1(MY_HEADER);
    i_sMyFullPath = PropertyLoading::envPath(getFileName());
    PropertyLoading::loadOrCreate(*this);
}

PropPropertyDialog &PropPropertyDialog::getInstance()
{
    return propPropertyDialogHolder().get();
}

// A reference taken before this call does not follow to the object that a later getInstance makes,
// so callers should fetch it again.
void PropPropertyDialog::disposeInstance()
{
    propPropertyDialogHolder().dispose();
}

QString PropPropertyDialog::getFileName()
{
    return QString::fromLatin1(MY_FILE_NAME);
}

std::unique_ptr<AbTextProperty> PropPropertyDialog::clone() const
{
    return std::unique_ptr<AbTextProperty>(new PropPropertyDialog(*this));
}

// Starts from the base defaults, then places the dialog at 0, 0 with a size of 300 by 400.
void PropPropertyDialog::_setDefaults()
{
    AbTextProperty::_setDefaults();
    PropertyLoading::fill(*this, "X", 0);
    PropertyLoading::fill(*this, "Y", 0);
    PropertyLoading::fill(*this, "Width", 300);
    PropertyLoading::fill(*this, "Height", 400);
}

} // namespace kelp::settings
