#include "conditions/ClConditionControler.h"

#include "jobstore/VersionUpProcessor.h"

#include "jobmodel/PropCondition.h"

#include "foundation/logging/MethodLiteral.h"
#include "foundation/logging/SimpleExceptionHandler.h"

namespace kelp::conditions {

ClConditionControler::ClConditionControler(int printerNo)
    : AbEditableConditionControler(printerNo, foundation::MethodLiteral::IDX_COLOR)
{
    for (const QString &name : enumAllCondition()) {
        const std::shared_ptr<jobmodel::PropCondition> condition = getProperty(name);
        if (!condition)
            continue;
        // One condition that cannot be upgraded does not keep the others from it.
        try {
            jobstore::VersionUpProcessor::getInstance().upgradeCondition(*condition, getMethod(),
                                                                         printerNo);
        } catch (...) {
            foundation::SimpleExceptionHandler::handleCurrent();
        }
        // The documents are read again on first use, as for the other methods.
        condition->disposeParams();
    }
}

} // namespace kelp::conditions
