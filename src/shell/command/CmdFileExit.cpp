/*
 * Ends the application from the menu, with up to two questions in the way; a no to either leaves
 * the program running and nothing stored.
 */
#include "shell/command/CmdFileExit.h"

#include "shell/Epilogue.h"
#include "shell/IfMainWindowMediator.h"
#include "shell/command/CommandSupport.h"
#include "shell/command/IfJobStarter.h"

#include "jobmodel/IfJobEditorState.h"

#include "settings/PropVersion.h"

#include "foundation/logging/MsgIssue.h"

namespace kelp::shell {

namespace {

bool askCmdExitForce(const char *reasonKey)
{
    const QString product = settings::PropVersion::getInstance().getProductName();
    // One message box holds the reason text followed by the force-exit question naming the
    // product.
    return CommandSupport::askYesNo(
        true,
        foundation::MsgIssue::concat(CommandSupport::text(reasonKey),
                                     CommandSupport::text("CJ1_APP002_FORCEEXIT", {product})));
}

} // namespace

void CmdFileExit::exec(const std::optional<gui::ComponentEvent> &)
{
    if (IfJobStarter::getInstance().getExecutingJobCount() > 0 &&
        !askCmdExitForce("IJ0_APP005_JOBEXECUTING"))
        return;
    if (jobmodel::IfJobEditorState::getInstance().isJobEditorAlive() &&
        !askCmdExitForce("IJ0_APP019_JOBEDITING"))
        return;
    // Settings are stored before the exit starts; without a main window this step is skipped.
    if (IfMainWindowMediator *mediator = CommandSupport::getMediator())
        mediator->updateProperty();
    Epilogue::getInstance().exit(true);
}

} // namespace kelp::shell
