/*
 * Routes a printer and method to the registry that serves the method, then asks the controller
 * found there for the condition. install() puts this object behind the job store's interface and
 * registers the four registries by class name. The object holds no state of its own, since the
 * controllers live in those registries.
 */
#include "conditions/ConditionRegistry.h"

#include "conditions/ApConditionControlers.h"
#include "conditions/ClConditionControlers.h"
#include "conditions/RpConditionControlers.h"
#include "conditions/VqConditionControlers.h"

#include "jobmodel/PropCondition.h"

#include "foundation/logging/MethodLiteral.h"

namespace kelp::conditions {

using foundation::MethodLiteral;

ConditionRegistry &ConditionRegistry::getInstance()
{
    static ConditionRegistry c_snglThis;
    return c_snglThis;
}

void ConditionRegistry::install()
{
    jobstore::IfConditionControlers::setInstance(&getInstance());
    // The results are dropped, so a repeated install(), where these calls answer false, goes
    // unnoticed.
    ClConditionControlers::registerClass();
    ApConditionControlers::registerClass();
    RpConditionControlers::registerClass();
    VqConditionControlers::registerClass();
}

std::shared_ptr<AbConditionStore> ConditionRegistry::getControler(int printerNo, int method)
{
    // A new method needs a case here and a registerClass() call in install().
    switch (method) {
    case MethodLiteral::IDX_COLOR:
        return ClConditionControlers::getInstance().getControler(printerNo);
    case MethodLiteral::IDX_APP_SEP:
        return ApConditionControlers::getInstance().getControler(printerNo);
    case MethodLiteral::IDX_RIP_SEP:
        return RpConditionControlers::getInstance().getControler(printerNo);
    case MethodLiteral::IDX_VQX:
        return VqConditionControlers::getInstance().getControler(printerNo);
    default:
        return nullptr;
    }
}

std::shared_ptr<jobmodel::PropCondition> ConditionRegistry::getDefaultCondition(int printerNo,
                                                                                int method)
{
    // The local shared pointer keeps the controller alive during the call, even if its registry is
    // cleared meanwhile.
    const std::shared_ptr<AbConditionStore> controler = getControler(printerNo, method);
    return controler ? controler->getDefaultCondition() : nullptr;
}

std::shared_ptr<jobmodel::PropCondition>
ConditionRegistry::getProperty(int printerNo, int method, const QString &name)
{
    const std::shared_ptr<AbConditionStore> controler = getControler(printerNo, method);
    return controler ? controler->getProperty(name) : nullptr;
}

} // namespace kelp::conditions
