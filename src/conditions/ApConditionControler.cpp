/*
 * Binds the shared editable condition store to one printer and the application-separated method
 * index.
 */
#include "conditions/ApConditionControler.h"

#include "foundation/logging/MethodLiteral.h"

namespace kelp::conditions {

ApConditionControler::ApConditionControler(int printerNo)
    : AbEditableConditionControler(printerNo, foundation::MethodLiteral::IDX_APP_SEP)
{
}

} // namespace kelp::conditions
