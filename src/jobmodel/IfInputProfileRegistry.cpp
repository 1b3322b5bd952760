#include "jobmodel/IfInputProfileRegistry.h"

#include "settings/AbInputProfileControler.h"
#include "settings/CmykProfileControler.h"
#include "settings/RgbProfileControler.h"

#include <atomic>

namespace kelp::jobmodel {

namespace {

class ControlerRegistry final : public IfInputProfileRegistry {
public:
    QString getProfileName(Kind kind, std::optional<int> code) const override
    {
        return code ? controler(kind).getProfileName(code) : QString();
    }
    std::optional<int> getProfileCode(Kind kind, const QString &name) const override
    {
        return name.isEmpty() ? std::nullopt : controler(kind).getProfileCode(name);
    }
    bool isProfileKnown(Kind kind, const QString &name) const override
    {
        return !name.isEmpty() && controler(kind).getProfileInfo(name) != nullptr;
    }
    bool isProfileInstalled(Kind kind, const QString &name) const override
    {
        return controler(kind).isProfileInstalled(name);
    }

private:
    static settings::AbInputProfileControler &controler(Kind kind)
    {
        if (kind == Kind::Rgb)
            return settings::RgbProfileControler::getInstance();
        return settings::CmykProfileControler::getInstance();
    }
};

std::atomic<const IfInputProfileRegistry *> c_pIfInputProfileRegistryInstalled{nullptr};

} // namespace

const IfInputProfileRegistry &IfInputProfileRegistry::getInstance()
{
    static const ControlerRegistry fallback;
    const IfInputProfileRegistry *installed = c_pIfInputProfileRegistryInstalled.load();
    return installed ? *installed : fallback;
}

const IfInputProfileRegistry *
IfInputProfileRegistry::setInstance(const IfInputProfileRegistry *registry)
{
    return c_pIfInputProfileRegistryInstalled.exchange(registry);
}

} // namespace kelp::jobmodel
