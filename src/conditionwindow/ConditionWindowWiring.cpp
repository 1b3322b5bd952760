/*
 * Makes the three condition windows available by class name through the shared ClassRegistry, so
 * install() has to run before one is requested by name.
 */
#include "conditionwindow/ConditionWindowWiring.h"

#include "conditionwindow/ui/ApConditionWindow.h"
#include "conditionwindow/ui/ClConditionWindow.h"
#include "conditionwindow/ui/RpConditionWindow.h"

#include "foundation/lang/ClassRegistry.h"

namespace kelp::conditionwindow {

void ConditionWindowWiring::install()
{
    auto &classes = foundation::ClassRegistry::getInstance();
    // The string is the look-up key and does not follow the C++ class name when that is renamed.
    classes.registerConditionWindowClass<ClConditionWindow>(
        QStringLiteral("rip.condition.ClConditionWindow"));
    classes.registerConditionWindowClass<ApConditionWindow>(
        QStringLiteral("rip.condition.ApConditionWindow"));
    classes.registerConditionWindowClass<RpConditionWindow>(
        QStringLiteral("rip.condition.RpConditionWindow"));
}

} // namespace kelp::conditionwindow
