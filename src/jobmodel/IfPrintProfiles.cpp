/*
 * Device-profile lookups that work in two steps: pick one of the printer's controllers by name,
 * code or kind, then put the question to that controller. If no controller is found, the answer is
 * null, empty, none or false. The lookups live in the base class, so a replacement installed with
 * setInstance() may override just some of them and inherit the rest.
 */
#include "jobmodel/IfPrintProfiles.h"

#include "settings/AbDeviceProfileControler.h"
#include "settings/DeviceProfile.h"

#include "foundation/ClassUtil.h"

#include <atomic>

namespace kelp::jobmodel {

namespace {

std::atomic<IfPrintProfiles *> c_pIfPrintProfiles{nullptr};

// The registries hand out the factory's interface; the profile records are the settings
// controllers' own.
const settings::AbDeviceProfileControler *
settingsView(const foundation::IfDeviceProfileControler *c)
{
    // Gives null both for a null controller and for one that is not a settings controller. Profile
    // records then come back as nullptr, while the name, code and install lookups still work,
    // since they need only the foundation interface.
    return dynamic_cast<const settings::AbDeviceProfileControler *>(c);
}

foundation::IfDeviceProfileControler *byName(int printerNo, const QString &name)
{
    return foundation::ClassUtil::getDeviceProfileControlerInstance(printerNo, name);
}

foundation::IfDeviceProfileControler *byCode(int printerNo, std::optional<int> code)
{
    // The argument type tells the lookups apart: a code stays an optional<int> here, while
    // byKind() passes a plain int. Mixing them up would treat a code as a kind.
    return foundation::ClassUtil::getDeviceProfileControlerInstance(printerNo, code);
}

foundation::IfDeviceProfileControler *byKind(int printerNo, int kind)
{
    return foundation::ClassUtil::getDeviceProfileControlerInstance(printerNo, kind);
}

} // namespace

IfPrintProfiles &IfPrintProfiles::getInstance()
{
    static ControlerPrintProfiles defaultProfiles;
    IfPrintProfiles *installed = c_pIfPrintProfiles.load();
    return installed ? *installed : defaultProfiles;
}

IfPrintProfiles *IfPrintProfiles::setInstance(IfPrintProfiles *profiles)
{
    return c_pIfPrintProfiles.exchange(profiles);
}

std::shared_ptr<const settings::DeviceProfile>
IfPrintProfiles::getProfileByName(int printerNo, const QString &name) const
{
    // The name is used twice, first to choose the controller and then to find the record inside
    // it.
    const auto *c = settingsView(byName(printerNo, name));
    return c ? c->getProfileInfo(name) : nullptr;
}

std::shared_ptr<const settings::DeviceProfile>
IfPrintProfiles::getProfileByCode(int printerNo, std::optional<int> code) const
{
    const auto *c = settingsView(byCode(printerNo, code));
    return c ? c->getProfileInfo(code) : nullptr;
}

QString IfPrintProfiles::getProfileName(int printerNo, std::optional<int> code) const
{
    const auto *c = byCode(printerNo, code);
    return c ? c->getProfileName(code) : QString();
}

std::optional<int> IfPrintProfiles::getProfileCode(int printerNo, const QString &name) const
{
    const auto *c = byName(printerNo, name);
    return c ? c->getProfileCode(name) : std::nullopt;
}

bool IfPrintProfiles::isProfileInstalled(int printerNo, int kind, const QString &name) const
{
    const auto *c = byKind(printerNo, kind);
    // The null test must stay first, because byKind() may find no controller.
    return c && c->isProfileInstalled(name);
}

bool IfPrintProfiles::isProfileExist(int printerNo, int kind, const QString &name) const
{
    const auto *c = byKind(printerNo, kind);
    return c && c->isProfileExist(name);
}

} // namespace kelp::jobmodel
