// The job store's and job engine's view of the saved print conditions
// (jobstore::IfConditionControlers), answered by the four condition registries: a printer's
// default condition of a method and a condition by name. Process-wide; any thread.
#pragma once

#include "jobstore/IfConditionControlers.h"

namespace kelp::conditions {

class AbConditionStore;

class ConditionRegistry final : public jobstore::IfConditionControlers {
public:
    static ConditionRegistry &getInstance();
    // Installs this registry for the job store and lets the class-by-name factory hand out the
    // condition controllers. Start-up calls it once.
    static void install();

    std::shared_ptr<jobmodel::PropCondition> getDefaultCondition(int printerNo,
                                                                 int method) override;
    std::shared_ptr<jobmodel::PropCondition> getProperty(int printerNo, int method,
                                                         const QString &name) override;

    // The printer's controller of the method (made on first use); nullptr for another method.
    static std::shared_ptr<AbConditionStore> getControler(int printerNo, int method);

private:
    ConditionRegistry() = default;
};

} // namespace kelp::conditions
