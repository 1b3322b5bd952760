// Registry of the separation device-profile controllers: one SpProfileControler per printer
// model. Process-wide singleton; any thread.
#pragma once

#include "settings/AbDeviceProfileControlers.h"

namespace kelp::settings {

class SpProfileControler;

class SpProfileControlers : public AbDeviceProfileControlers<SpProfileControler> {
public:
    static SpProfileControlers &getInstance();
    // Tests: forgets every controller (the next request builds them again).
    static void resetForTest();
    // Lets the class-by-name factory hand out this registry's controllers by printer number
    // (ClassUtil::getDeviceProfileControlerInstance). Registered once; a repeated call answers
    // false and changes nothing. The pointers it gives stay valid while the registry holds
    // the controller.
    static bool registerClass();

private:
    SpProfileControlers() = default;
};

} // namespace kelp::settings
