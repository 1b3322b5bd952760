// Registry of the "Rp" condition controllers, one RpConditionControler per printer (see
// AbConditionControlers). Process-wide singleton; any thread.
#pragma once

#include "conditions/AbConditionControlers.h"
#include "conditions/RpConditionControler.h"

namespace kelp::conditions {

class RpConditionControlers final : public AbConditionControlers<RpConditionControler> {
public:
    static RpConditionControlers &getInstance();
    // Forgets every controller; the next request makes them again (tests).
    static void disposeInstance();
    // Lets the class-by-name factory hand out this registry's controllers by printer number
    // (ClassUtil::getConditionControlerInstance). A repeated call answers false.
    static bool registerClass();

private:
    RpConditionControlers() = default;
};

} // namespace kelp::conditions
