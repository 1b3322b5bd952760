/*
 * Keeps one process-wide registry of controllers and, beside it, a table of special ink sets keyed
 * by code. The table grows as _controlerBuilt copies the sets out of a controller's profiles, so a
 * lookup finds only sets of models whose controller has been built. Lookups here take i_oLock.
 */
#include "settings/ClProfileControlers.h"

#include "settings/AbDeviceProfileControlersImpl.h"
#include "settings/ClProfileControler.h"
#include "settings/SpecialInksetItem.h"

#include "foundation/lang/ClassRegistry.h"

namespace kelp::settings {

// Emits the template's members in this unit, where the Impl header makes their definitions
// visible.
template class AbDeviceProfileControlers<ClProfileControler>;

ClProfileControlers &ClProfileControlers::getInstance()
{
    static ClProfileControlers c_oClProfileControlersInstance;
    return c_oClProfileControlersInstance;
}

void ClProfileControlers::resetForTest()
{
    getInstance()._clear();
}

void ClProfileControlers::_clear()
{
    AbDeviceProfileControlers::_clear();
    std::scoped_lock guard(i_oLock);
    i_itmSpclInkset_m.clear();
}

bool ClProfileControlers::registerClass()
{
    return foundation::ClassRegistry::getInstance().registerProfileControlers(
        QStringLiteral("ClProfileControlers"),
        [](int printerNo) -> foundation::IfDeviceProfileControler * {
            return getInstance().getControler(printerNo).get();
        });
}

void ClProfileControlers::_controlerBuilt(const ClProfileControler &controler)
{
    // The first set seen for a code stays.
    for (const auto &profile : controler.getProfileIterator()) {
        const auto *device = dynamic_cast<const DeviceProfile *>(profile.get());
        if (!device)
            continue;
        for (const SpecialInksetItem &set : device->getSpecialInksets()) {
            // A set without a code has no key and is left out.
            if (set.getCode() && !i_itmSpclInkset_m.count(*set.getCode()))
                i_itmSpclInkset_m.emplace(*set.getCode(), std::make_shared<SpecialInksetItem>(set));
        }
    }
}

std::optional<SpecialInksetItem>
ClProfileControlers::getSpecialInksetItem(const QString &inkcodes) const
{
    if (inkcodes.isEmpty())
        return std::nullopt;
    std::scoped_lock guard(i_oLock);
    // The map runs in ascending code order, so of two sets with equal text the lower code wins.
    // The answer is a copy, usable after the lock is released.
    for (const auto &entry : i_itmSpclInkset_m) {
        if (entry.second->getInkcodesString() == inkcodes)
            return *entry.second;
    }
    return std::nullopt;
}

std::shared_ptr<const DeviceProfile> ClProfileControlers::getProfileInfo(std::optional<int> code) const
{
    // The controllers are copied under the lock and asked after it is released; the shared
    // pointers keep them alive even if _clear() empties the registry meanwhile.
    std::vector<std::shared_ptr<ClProfileControler>> controlers;
    {
        std::scoped_lock guard(i_oLock);
        for (const auto &entry : i_ctlrProf_m)
            controlers.push_back(entry.second);
    }
    for (const auto &controler : controlers) {
        if (controler->isProfileInstalled(code))
            return controler->getProfileInfo(code);
    }
    return nullptr;
}

} // namespace kelp::settings
