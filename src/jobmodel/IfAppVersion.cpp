#include "jobmodel/IfAppVersion.h"

#include "settings/PropVersion.h"

#include <atomic>

namespace kelp::jobmodel {

namespace {

// The version settings file answers unless something else is installed.
class DefaultAppVersion final : public IfAppVersion {
public:
    float getAppVersion() const override
    {
        return settings::PropVersion::getInstance().getAppVersion();
    }
    QString getAppVersionString() const override
    {
        return settings::PropVersion::getInstance().getAppVersionString();
    }
};

std::atomic<IfAppVersion *> &slot()
{
    static std::atomic<IfAppVersion *> instance{nullptr};
    return instance;
}

} // namespace

IfAppVersion &IfAppVersion::getInstance()
{
    static DefaultAppVersion fallback;
    IfAppVersion *installed = slot().load();
    return installed ? *installed : fallback;
}

IfAppVersion *IfAppVersion::setInstance(IfAppVersion *instance)
{
    return slot().exchange(instance);
}

} // namespace kelp::jobmodel
