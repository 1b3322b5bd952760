/*
 * Binds the shared editable condition store to one printer and the RIP-separated method index.
 */
#include "conditions/RpConditionControler.h"

#include "foundation/logging/MethodLiteral.h"

namespace kelp::conditions {

RpConditionControler::RpConditionControler(int printerNo)
    : AbEditableConditionControler(printerNo, foundation::MethodLiteral::IDX_RIP_SEP)
{
}

} // namespace kelp::conditions
