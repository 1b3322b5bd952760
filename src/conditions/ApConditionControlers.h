// Registry of the "Ap" condition controllers, one ApConditionControler per printer (see
// AbConditionControlers). Process-wide singleton; any thread.
#pragma once

#include "conditions/AbConditionControlers.h"
#include "conditions/ApConditionControler.h"

namespace kelp::conditions {

class ApConditionControlers final : public AbConditionControlers<ApConditionControler> {
public:
    static ApConditionControlers &getInstance();
    // Forgets every controller; the next request makes them again (tests).
    static void disposeInstance();
    // Lets the class-by-name factory hand out this registry's controllers by printer number
    // (ClassUtil::getConditionControlerInstance). A repeated call answers false.
    static bool registerClass();

private:
    ApConditionControlers() = default;
};

} // namespace kelp::conditions
