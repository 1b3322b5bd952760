/*
 * Input-profile lookups, passed on to the RGB or CMYK controller of the settings according to the
 * kind asked for. ControlerInputProfiles is the fallback that getInstance() returns while the
 * atomic slot is empty; setInstance() swaps the slot.
 */
#include "jobmodel/IfInputProfileRegistry.h"

#include "settings/AbInputProfileControler.h"
#include "settings/CmykProfileControler.h"
#include "settings/RgbProfileControler.h"

#include <atomic>

namespace kelp::jobmodel {

namespace {

// Chosen anew on each call; a kind other than Rgb ends at the CMYK controller, so a new Kind value
// needs its own branch here.
settings::AbInputProfileControler &inputProfileControler(IfInputProfileRegistry::Kind kind)
{
    if (kind == IfInputProfileRegistry::Kind::Rgb)
        return settings::RgbProfileControler::getInstance();
    return settings::CmykProfileControler::getInstance();
}

std::atomic<const IfInputProfileRegistry *> c_pIfInputProfileRegistryInstalled{nullptr};

} // namespace

QString ControlerInputProfiles::getProfileName(Kind kind, std::optional<int> code) const
{
    // Without a code the controller is not asked at all.
    return code ? inputProfileControler(kind).getProfileName(code) : QString();
}

std::optional<int> ControlerInputProfiles::getProfileCode(Kind kind, const QString &name) const
{
    return name.isEmpty() ? std::nullopt : inputProfileControler(kind).getProfileCode(name);
}

bool ControlerInputProfiles::isProfileKnown(Kind kind, const QString &name) const
{
    // Known means that the controller has a record for the name; whether it is installed is a
    // separate question, put to isProfileInstalled().
    return !name.isEmpty() && inputProfileControler(kind).getProfileInfo(name) != nullptr;
}

bool ControlerInputProfiles::isProfileInstalled(Kind kind, const QString &name) const
{
    return inputProfileControler(kind).isProfileInstalled(name);
}

const IfInputProfileRegistry &IfInputProfileRegistry::getInstance()
{
    static const ControlerInputProfiles fallback;
    const IfInputProfileRegistry *installed = c_pIfInputProfileRegistryInstalled.load();
    return installed ? *installed : fallback;
}

const IfInputProfileRegistry *
IfInputProfileRegistry::setInstance(const IfInputProfileRegistry *registry)
{
    return c_pIfInputProfileRegistryInstalled.exchange(registry);
}

} // namespace kelp::jobmodel
