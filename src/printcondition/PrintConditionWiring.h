// Start-up wiring of the print-condition tabs: registers the conditions tab of each print
// method ("ClConditionsPanel", "ApConditionsPanel", "RpConditionsPanel") with the job editor's
// tab factory. Called once by the program's wiring; GUI thread.
#pragma once

namespace kelp::printcondition {

class PrintConditionWiring {
public:
    static void install();
    PrintConditionWiring() = delete;
};

} // namespace kelp::printcondition
