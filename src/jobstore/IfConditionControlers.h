// What the job store needs of the print-condition controllers: the default (not removable)
// saved condition of a printer and method, which a printer change resets a job from. The
// conditions subsystem installs its controllers here; until then a built-in default knows no
// condition. Any thread.
#pragma once

#include <memory>

namespace kelp::jobmodel {
class PropCondition;
}

namespace kelp::jobstore {

class IfConditionControlers {
public:
    virtual ~IfConditionControlers() = default;

    // The printer's default condition of the method; null when there is none.
    virtual std::shared_ptr<jobmodel::PropCondition> getDefaultCondition(int printerNo,
                                                                         int method) = 0;

    // The installed controllers, or the built-in default while none are.
    static IfConditionControlers &getInstance();
    // Installs (or, with nullptr, removes) them; the caller keeps them alive meanwhile.
    // Answers the ones installed before.
    static IfConditionControlers *setInstance(IfConditionControlers *controlers);
};

} // namespace kelp::jobstore
