// Counts the program never exceeds. Constants only.
#pragma once

namespace kelp::foundation {

class LimitLiteral {
public:
    // Jobs in the job list of one print method.
    static constexpr int MAX_JOB = 200;
    // Saved print conditions per printer and kind.
    static constexpr int MAX_CONDITION = 100;
    // Printers that may be registered unless the debug settings say otherwise.
    static constexpr int DFLT_MAX_PRINTER = 4;
};

} // namespace kelp::foundation
