// What the job store and the job engine need of the print-condition controllers: the default
// (not removable) saved condition of a printer and method, which a printer change resets a job
// from, and a saved condition by name, which an intake applies to its new job. The
// conditions subsystem installs its controllers here; until then a built-in default knows no
// condition. Any thread.
#pragma once

#include <QtCore/QString>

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
    // The printer's saved condition of the method with that name; null when there is none.
    virtual std::shared_ptr<jobmodel::PropCondition> getProperty(int printerNo, int method,
                                                                 const QString &name) = 0;

    // The installed controllers, or the built-in default while none are.
    static IfConditionControlers &getInstance();
    // Installs (or, with nullptr, removes) them; the caller keeps them alive meanwhile.
    // Answers the ones installed before.
    static IfConditionControlers *setInstance(IfConditionControlers *controlers);
};

} // namespace kelp::jobstore
