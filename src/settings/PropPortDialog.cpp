#include "settings/PropPortDialog.h"

#include "settings/PropertyLoading.h"
#include "settings/TextPropertySingleton.h"

#include "foundation/values/BOOLEAN.h"


namespace kelp::settings {

namespace {

TextPropertySingleton<PropPortDialog> &propPortDialogHolder()
{
    static TextPropertySingleton<PropPortDialog> c_oHolder;
    return c_oHolder;
}

} // namespace

PropPortDialog::PropPortDialog()
{
    i_sPropVersion = QString::fromLatin1(MY_VERSION);
    i_sHeader = QString::fromLatin1(MY_HEADER);
    i_sMyFullPath = PropertyLoading::envPath(getFileName());
    // Defaults first, so a file lacking a key still answers its default (and writes it at the
    // next save).
    _setDefaults();
    foundation::BOOLEAN exists;
    if (!isExistProperty(exists))
        return;
    if (exists.booleanValue())
        loadProperty();
    else  // a failed first write has told the operator; the defaults stay in memory
        (void)saveProperty();
}

PropPortDialog &PropPortDialog::getInstance()
{
    return propPortDialogHolder().get();
}

void PropPortDialog::disposeInstance()
{
    propPortDialogHolder().dispose();
}

QString PropPortDialog::getFileName()
{
    return QString::fromLatin1(MY_FILE_NAME);
}

std::unique_ptr<AbTextProperty> PropPortDialog::clone() const
{
    return std::unique_ptr<AbTextProperty>(new PropPortDialog(*this));
}

void PropPortDialog::_setDefaults()
{
    AbTextProperty::_setDefaults();
    PropertyLoading::fill(*this, "X", 0);
    PropertyLoading::fill(*this, "Y", 0);
    PropertyLoading::fill(*this, "Width", 300);
    PropertyLoading::fill(*this, "Height", 400);
}

} // namespace kelp::settings
