#include "jobmodel/IfPrintProfiles.h"

#include "settings/AbDeviceProfileControler.h"
#include "settings/DeviceProfile.h"

#include "foundation/ClassUtil.h"

#include <atomic>

namespace kelp::jobmodel {

namespace {

std::atomic<IfPrintProfiles *> c_pIfPrintProfiles{nullptr};

// The registries hand out the foundation's view of a controller; the record lookups are the
// settings controllers' own.
settings::AbDeviceProfileControler *settingsView(foundation::AbDeviceProfileControler *c)
{
    return dynamic_cast<settings::AbDeviceProfileControler *>(c);
}

settings::AbDeviceProfileControler *byName(int printerNo, const QString &name)
{
    return settingsView(foundation::ClassUtil::getDeviceProfileControlerInstance(printerNo, name));
}

settings::AbDeviceProfileControler *byCode(int printerNo, std::optional<int> code)
{
    return settingsView(foundation::ClassUtil::getDeviceProfileControlerInstance(printerNo, code));
}

settings::AbDeviceProfileControler *byKind(int printerNo, int kind)
{
    return settingsView(foundation::ClassUtil::getDeviceProfileControlerInstance(printerNo, kind));
}

} // namespace

IfPrintProfiles &IfPrintProfiles::getInstance()
{
    static IfPrintProfiles defaultProfiles;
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
    const auto *c = byName(printerNo, name);
    return c ? c->getProfileInfo(name) : nullptr;
}

std::shared_ptr<const settings::DeviceProfile>
IfPrintProfiles::getProfileByCode(int printerNo, std::optional<int> code) const
{
    const auto *c = byCode(printerNo, code);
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
    return c && c->isProfileInstalled(name);
}

bool IfPrintProfiles::isProfileExist(int printerNo, int kind, const QString &name) const
{
    const auto *c = byKind(printerNo, kind);
    return c && c->isProfileExist(name);
}

} // namespace kelp::jobmodel
