// Start-up wiring of the print-condition window: the three method windows
// ("rip.condition.ClConditionWindow", "...Ap...", "...Rp...") registered by class name for the
// condition controllers, which make them when the job editor's Condition button asks. The
// program's wiring calls install() once at start.
#pragma once

namespace kelp::conditionwindow {

class ConditionWindowWiring {
public:
    static void install();
};

} // namespace kelp::conditionwindow
