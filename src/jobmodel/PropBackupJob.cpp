#include "jobmodel/PropBackupJob.h"

#include "jobmodel/IfAppVersion.h"

#include "foundation/values/BOOLEAN.h"
#include "foundation/lang/JavaMessageFormat.h"
#include "foundation/logging/SimpleExceptionHandler.h"

namespace kelp::jobmodel {

using foundation::BOOLEAN;
using settings::AbTextProperty;

PropBackupJob::PropBackupJob(const QString &folder)
{
    i_sHeader = QString::fromLatin1(MY_HEADER);
    i_sPropVersion = QString::fromLatin1(MY_VERSION);
    i_sMyFullPath = foundation::JavaMessageFormat::format(
        QStringLiteral("{0}{1}{2}"), QVariantList{folder, QStringLiteral("/"), getFileName()});
    BOOLEAN exists;
    if (!_isExistProperty(exists))
        return;
    if (!exists.booleanValue()) {
        _setDefaults();
        // A first write that fails has told the operator; the defaults stay in memory and the
        // next save writes them.
        (void)saveProperty();
        return;
    }
    bool loaded = false;
    try {
        loaded = loadProperty();
    } catch (...) {
        foundation::SimpleExceptionHandler::getInstance().handleException(
            std::current_exception());
    }
    if (!loaded) {
        // What a broken file left in the table must not pass for this program's values.
        clear();
        _setDefaults();
    }
}

PropBackupJob::PropBackupJob(const PropBackupJob &other) = default;

PropBackupJob::~PropBackupJob() = default;

std::unique_ptr<AbTextProperty> PropBackupJob::clone() const
{
    return std::unique_ptr<AbTextProperty>(new PropBackupJob(*this));
}

void PropBackupJob::_setDefaults()
{
    AbTextProperty::_setDefaults();
    const IfAppVersion &version = IfAppVersion::getInstance();
    if (!containsKey(QString::fromLatin1(KEY_RESTORABLE_VERSION)))
        set(QString::fromLatin1(KEY_RESTORABLE_VERSION), version.getAppVersion());
    if (!containsKey(QString::fromLatin1(KEY_RESTORABLE_PRODUCT_VERSION)))
        set(QString::fromLatin1(KEY_RESTORABLE_PRODUCT_VERSION), version.getAppVersionString());
}

} // namespace kelp::jobmodel
