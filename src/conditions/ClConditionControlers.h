// Registry of the "Cl" condition controllers, one ClConditionControler per printer (see
// AbConditionControlers). Process-wide singleton; any thread.
#pragma once

#include "conditions/AbConditionControlers.h"
#include "conditions/ClConditionControler.h"

namespace kelp::conditions {

class ClConditionControlers final : public AbConditionControlers<ClConditionControler> {
public:
    static ClConditionControlers &getInstance();
    // Forgets every controller; the next request makes them again (tests).
    static void disposeInstance();
    // Lets the class-by-name factory hand out this registry's controllers by printer number
    // (ClassUtil::getConditionControlerInstance). A repeated call answers false.
    static bool registerClass();

private:
    ClConditionControlers() = default;
};

} // namespace kelp::conditions
