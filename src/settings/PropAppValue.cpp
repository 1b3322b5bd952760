/*
 * Keeps the current application values as a text property file with one shared instance. The
 * constructor sets version, header and path first, then either loads the existing file or fills in
 * defaults. The accessors pass through to a holder that owns the instance.
 */
#include "settings/PropAppValue.h"

#include "settings/PropertyLoading.h"
#include "settings/TextPropertySingleton.h"
#include "foundation/logging/ArchiveLiteral.h"
#include "foundation/values/BOOLEAN.h"



namespace kelp::settings {

namespace {

TextPropertySingleton<PropAppValue> &propAppValueHolder()
{
    static TextPropertySingleton<PropAppValue> c_oHolder;
    return c_oHolder;
}

} // namespace

PropAppValue::PropAppValue()
{
    i_sPropVersion = QString::fromLatin1(MY_VERSION);
    i_sHeader = QString::fromLatin1(MY_HEADER);
    i_sMyFullPath = PropertyLoading::envPath(getFileName());
    foundation::BOOLEAN exists;
    // When the existence check itself fails, it is unknown whether a file is there, so neither
    // loading nor defaults is attempted and the object stays without these entries.
    if (!isExistProperty(exists))
        return;
    if (exists.booleanValue())
        loadProperty();
    else
        setDefaults();
}

PropAppValue &PropAppValue::getInstance()
{
    return propAppValueHolder().get();
}

void PropAppValue::disposeInstance()
{
    propAppValueHolder().dispose();
}

QString PropAppValue::getFileName()
{
    return QString::fromLatin1(MY_FILE_NAME);
}

std::unique_ptr<AbTextProperty> PropAppValue::clone() const
{
    // Uses new because the copy constructor is private and out of reach of std::make_unique.
    return std::unique_ptr<AbTextProperty>(new PropAppValue(*this));
}

void PropAppValue::_setDefaults()
{
    // The base class puts in its own defaults before the entries of this class follow.
    AbAutoSaveTextProperty::_setDefaults();
    PropertyLoading::fill(*this, "Method", 0);
    // The text defaults are empty strings, not null ones.
    PropertyLoading::fill(*this, "ConditionCl", QStringLiteral(""));
    PropertyLoading::fill(*this, "ConditionAp", QStringLiteral(""));
    PropertyLoading::fill(*this, "ConditionRp", QStringLiteral(""));
    PropertyLoading::fill(*this, "InputDir", QStringLiteral(""));
    PropertyLoading::fill(*this, "DeleteOnSpoolError", true);
    PropertyLoading::fill(*this, "ForceFileCopy", true);
    PropertyLoading::fill(*this, "AutoPrinterStatusUpdate", false);
    PropertyLoading::fill(*this, "BackupDir", QStringLiteral(""));
    PropertyLoading::fill(*this, "BackupRipData", false);
    PropertyLoading::fill(*this, "DeleteAfterBackup", false);
    PropertyLoading::fill(*this, "RestoreDir", QStringLiteral(""));
    PropertyLoading::fill(*this, "RestoreRipData", false);
    // Asked from ArchiveLiteral instead of being spelled out here, so the default follows the
    // backup job extension if that changes.
    PropertyLoading::fill(*this, "RestoreFileFilter",
                          foundation::ArchiveLiteral::getBackupJobExtension());
    PropertyLoading::fill(*this, "DeleteTmpAfterRestore", true);
    PropertyLoading::fill(*this, "EnableGradationInterpolation", false);
}

} // namespace kelp::settings
