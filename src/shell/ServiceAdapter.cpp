/*
 * Carries out the queries, stops and starts of one watched service through ScmAccess, with the
 * retry, interval and time-out values taken from the settings object. Construction fixes
 * existence, ignore flag and display name. Stop and start share one static loop that reads none of
 * these three, so a caller that wants to respect them must check first.
 */
#include "shell/ServiceAdapter.h"

#include "foundation/values/BOOLEAN.h"
#include "foundation/logging/IfAppEnv.h"
#include "foundation/native/ScmAccess.h"
#include "settings/AbPropService.h"

namespace kelp::shell {

ServiceAdapter::ServiceAdapter(settings::AbPropService &settings)
{
    foundation::ScmAccess &scm = foundation::ScmAccess::getInstance();
    foundation::BOOLEAN exists(false);
    // A failed query counts as not installed, just like a successful one that finds no service.
    i_bExist = scm.isExistService(foundation::IfAppEnv::get(), settings.getName(), exists)
            == foundation::AbRipNativeParent::NATIVE_SUCCESS
        && exists.booleanValue();
    if (i_bExist) {
        i_bIgnore = settings.getBoolean(QString::fromLatin1(settings::AbPropService::KEY_IGNORE));
        i_sDisplay = scm.getServiceDisplayName(settings.getName());
    }
}

bool ServiceAdapter::stop(settings::AbPropService &settings)
{
    return _control(settings, true);
}

bool ServiceAdapter::start(settings::AbPropService &settings)
{
    return _control(settings, false);
}

bool ServiceAdapter::_control(settings::AbPropService &settings, bool stopping)
{
    using settings::AbPropService;
    const QString retryKey = QString::fromLatin1(stopping ? AbPropService::KEY_STOP_RETRY
                                                          : AbPropService::KEY_START_RETRY);
    const QString timeoutKey = QString::fromLatin1(stopping ? AbPropService::KEY_STOP_TIMEOUT
                                                            : AbPropService::KEY_START_TIMEOUT);
    const QString intervalKey = QString::fromLatin1(AbPropService::KEY_WATCH_INTERVAL);
    // Tested before the first attempt only: a value that turns negative during the loop gives
    // false after the next failure, not true.
    if (settings.getInteger(retryKey) < 0)
        return true;
    foundation::ScmAccess &scm = foundation::ScmAccess::getInstance();
    for (int failed = 0;;) {
        const int interval = settings.getInteger(intervalKey);
        const int timeout = settings.getInteger(timeoutKey);
        const int result = stopping
            ? scm.stopService(foundation::IfAppEnv::get(), settings.getName(), interval, timeout)
            : scm.startService(foundation::IfAppEnv::get(), settings.getName(), interval,
                               timeout);
        if (result == foundation::AbRipNativeParent::NATIVE_SUCCESS)
            return true;
        ++failed;
        // With a setting of 2, failures 1 and 2 loop again and failure 3 returns false, so three
        // attempts; with 0 the first failure is final.
        if (settings.getInteger(retryKey) < failed)
            return false;
    }
}

} // namespace kelp::shell
