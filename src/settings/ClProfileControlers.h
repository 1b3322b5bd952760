// Registry of the colour device-profile controllers: one ClProfileControler per printer model,
// and the table of every special ink set their profiles offer. Process-wide singleton; any
// thread.
#pragma once

#include "settings/AbDeviceProfileControlers.h"

#include <optional>

namespace kelp::settings {

class ClProfileControler;
class SpecialInksetItem;

class ClProfileControlers : public AbDeviceProfileControlers<ClProfileControler> {
public:
    static ClProfileControlers &getInstance();
    // Tests: forgets every controller (the next request builds them again).
    static void resetForTest();
    // Lets the class-by-name factory hand out this registry's controllers by printer number
    // (ClassUtil::getDeviceProfileControlerInstance). Registered once; a repeated call answers
    // false and changes nothing. The pointers it gives stay valid while the registry holds
    // the controller.
    static bool registerClass();

    using AbDeviceProfileControlers::getProfileInfo;
    // The profile of that code from the first controller that has it installed.
    std::shared_ptr<const DeviceProfile> getProfileInfo(std::optional<int> code) const;
    // The first special ink set (ascending code) whose ink-code text equals the argument; none
    // for an empty argument or no match.
    std::optional<SpecialInksetItem> getSpecialInksetItem(const QString &inkcodes) const;

private:
    ClProfileControlers() = default;
    void _controlerBuilt(const ClProfileControler &controler) override;
    void _clear() override;

    std::map<int, std::shared_ptr<SpecialInksetItem>> i_itmSpclInkset_m;
};

} // namespace kelp::settings
