#include "settings/AbPropService.h"

#include "settings/PropertyLoading.h"

#include "foundation/logging/SimpleExceptionHandler.h"

#include <exception>

namespace kelp::settings {

AbPropService::AbPropService(const QString &desc, const QString &name, const QString &version,
                             int watchInterval)
    : i_sDesc(desc), i_sName(name), i_iDefaultWatchInterval(watchInterval)
{
    i_sPropVersion = version;
    i_sHeader = QStringLiteral("Service (%1) setting").arg(name);
    try {
        i_sMyFullPath = PropertyLoading::envDir_() +
                        QStringLiteral("Svc%1.%2").arg(desc, QString::fromLatin1(FILE_EXTENSION));
    } catch (...) {
        // Without a path the existence test fails and the table stays empty.
        foundation::SimpleExceptionHandler::handleCurrent();
    }
    // No subclass adds upgrade steps or defaults, so loading here sees the whole class.
    PropertyLoading::loadOrCreate(*this);
}

void AbPropService::_setDefaults()
{
    AbTextProperty::_setDefaults();
    PropertyLoading::fill(*this, KEY_WATCH_INTERVAL, i_iDefaultWatchInterval);
    PropertyLoading::fill(*this, KEY_STOP_TIMEOUT, 10);
    PropertyLoading::fill(*this, KEY_START_TIMEOUT, 10);
    PropertyLoading::fill(*this, KEY_STOP_RETRY, 3);
    PropertyLoading::fill(*this, KEY_START_RETRY, 3);
    PropertyLoading::fill(*this, KEY_IGNORE, false);
}

} // namespace kelp::settings
