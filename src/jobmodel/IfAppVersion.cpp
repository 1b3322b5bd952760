#include "jobmodel/IfAppVersion.h"

#include <atomic>

namespace kelp::jobmodel {

namespace {

class DefaultAppVersion final : public IfAppVersion {
public:
    float getAppVersion() const override { return 0.0f; }
    QString getAppVersionString() const override { return QStringLiteral("v0.0"); }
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
