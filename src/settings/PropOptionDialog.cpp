/*
 * Keeps the option dialog's position and size in one shared object backed by a settings file. The
 * first getInstance builds the object through the holder, and its constructor loads the file or
 * creates it. Files of an older version pass through _versionChange, which raises a height that is
 * too small.
 */
#include "settings/PropOptionDialog.h"

#include "settings/PropertyLoading.h"
#include "settings/TextPropertySingleton.h"



namespace kelp::settings {

namespace {

TextPropertySingleton<PropOptionDialog> &propOptionDialogHolder()
{
    // A function-local static is built on first use, so the holder does not depend on the order in
    // which other static objects are set up.
    static TextPropertySingleton<PropOptionDialog> c_oHolder;
    return c_oHolder;
}

} // namespace

PropOptionDialog::PropOptionDialog()
{
    i_sPropVersion = QString::fromLatin1(MY_VERSION);
    i_sHeader = QString::fromLatin1(MY_HEADER);
    i_sMyFullPath = PropertyLoading::envPath(getFileName());
    // Comes last because loadOrCreate gets nothing but this object, so version, header and path
    // must already be set.
    PropertyLoading::loadOrCreate(*this);
}

PropOptionDialog &PropOptionDialog::getInstance()
{
    return propOptionDialogHolder().get();
}

void PropOptionDialog::disposeInstance()
{
    propOptionDialogHolder().dispose();
}

QString PropOptionDialog::getFileName()
{
    return QString::fromLatin1(MY_FILE_NAME);
}

std::unique_ptr<AbTextProperty> PropOptionDialog::clone() const
{
    return std::unique_ptr<AbTextProperty>(new PropOptionDialog(*this));
}

void PropOptionDialog::_setDefaults()
{
    AbTextProperty::_setDefaults();
    PropertyLoading::fill(*this, "X", 0);
    PropertyLoading::fill(*this, "Y", 0);
    PropertyLoading::fill(*this, "Width", 300);
    PropertyLoading::fill(*this, "Height", 420);
}

// A file of version 1.00 with Height 400 comes out with 420, while a Height of 500 is kept. A
// missing Height is not touched here; its default is 420 as well.
void PropOptionDialog::_versionChange(const QString &storedVersion, const QString &classVersion)
{
    // Older dialogs were too short for the options added since.
    if (_isVersionBelow(storedVersion, 1.01) && containsKey(QStringLiteral("Height")) &&
        getInteger(QStringLiteral("Height")) < 420)
        set(QStringLiteral("Height"), 420);
    AbTextProperty::_versionChange(storedVersion, classVersion);
}

} // namespace kelp::settings
