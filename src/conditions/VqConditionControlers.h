// Registry of the "Vq" condition controllers, one VqConditionControler per printer (see
// AbConditionControlers). Process-wide singleton; any thread.
#pragma once

#include "conditions/AbConditionControlers.h"
#include "conditions/VqConditionControler.h"

namespace kelp::conditions {

class VqConditionControlers final : public AbConditionControlers<VqConditionControler> {
public:
    static VqConditionControlers &getInstance();
    // Forgets every controller; the next request makes them again (tests).
    static void disposeInstance();
    // Lets the class-by-name factory hand out this registry's controllers by printer number
    // (ClassUtil::getConditionControlerInstance). A repeated call answers false.
    static bool registerClass();

private:
    VqConditionControlers() = default;
};

} // namespace kelp::conditions
