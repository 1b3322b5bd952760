/*
 * Version queries are forwarded to settings::PropVersion unless another IfAppVersion sits in the
 * atomic slot, which getInstance() reads and setInstance() swaps.
 */
#include "jobmodel/IfAppVersion.h"

#include "settings/PropVersion.h"

#include <atomic>

namespace kelp::jobmodel {

float AppVersionFile::getAppVersion() const
{
    return settings::PropVersion::getInstance().getAppVersion();
}

QString AppVersionFile::getAppVersionString() const
{
    return settings::PropVersion::getInstance().getAppVersionString();
}

namespace {

std::atomic<IfAppVersion *> &slot()
{
    // A function-local static is initialised on first use, so the slot also works for callers that
    // run during static initialisation.
    static std::atomic<IfAppVersion *> instance{nullptr};
    return instance;
}

} // namespace

IfAppVersion &IfAppVersion::getInstance()
{
    static AppVersionFile fallback;
    IfAppVersion *installed = slot().load();
    return installed ? *installed : fallback;
}

IfAppVersion *IfAppVersion::setInstance(IfAppVersion *instance)
{
    return slot().exchange(instance);
}

} // namespace kelp::jobmodel
