/*
 * Reads the program-wide out-of-memory state and, once it is set, refuses with a warning built
 * from two message texts.
 */
#include "shell/enabler/EnblrNoOutOfMemory.h"

#include "shell/IfMainWindowMediator.h"
#include "shell/enabler/EnblrSelection.h"

#include "foundation/logging/AppStat.h"
#include "foundation/logging/IfProductInfo.h"
#include "foundation/lang/JavaMessageFormat.h"

namespace kelp::shell {

EnblrNoOutOfMemory &EnblrNoOutOfMemory::getInstance()
{
    static EnblrNoOutOfMemory c_snglThis;
    return c_snglThis;
}

// The refusal is a warning, not an advice: the program must be restarted.
bool EnblrNoOutOfMemory::isEnabled(bool showMessage)
{
    if (!foundation::AppStat::getInstance().isOutOfMemory())
        return true;
    IfMainWindowMediator *mediator = IfMainWindowMediator::getInstance();
    // Without a main window there is nowhere to show the warning, but the action is still refused
    // below.
    if (showMessage && mediator) {
        const QString restart = EnblrSelection::messageText(
            "AJ1_APP022_RESTART", {foundation::IfProductInfo::getInstance().getProductName()});
        // Joins the two texts with a space, the memory message first and the restart request,
        // which carries the product name, second.
        mediator->showWarning(foundation::JavaMessageFormat::format(
            QStringLiteral("{0} {1}"),
            {EnblrSelection::messageText("EJ0_APP016_OUT_MEM"), restart}));
    }
    return false;
}

} // namespace kelp::shell
