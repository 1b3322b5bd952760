/*
 * Starts a job restore once memory and work space allow it; failures from the checks or the start
 * end in one handler.
 */
#include "shell/command/CmdFileRestore.h"

#include "shell/IfMainWindowMediator.h"
#include "shell/enabler/EnblrNoOutOfMemory.h"
#include "shell/ui/JobRestoreStarter.h"

#include "foundation/monitors/DiskStatControler.h"
#include "foundation/lang/ExceptionUtil.h"
#include "foundation/logging/SimpleExceptionHandler.h"

namespace kelp::shell {

void CmdFileRestore::exec(const std::optional<gui::ComponentEvent> &)
{
    try {
        // The work space is checked only when memory suffices; either refusal leaves the try block
        // before the restore starts.
        if (!EnblrNoOutOfMemory::getInstance().isEnabled(true) ||
            !foundation::DiskStatControler::getInstance().checkWorkSpace())
            foundation::ExceptionUtil::abnormalReturn(QStringLiteral("no room to restore"));
        IfMainWindowMediator *mediator = IfMainWindowMediator::getInstance();
        // Without a main window the starter gets a null parent.
        JobRestoreStarter::start(mediator ? mediator->getWindowWidget() : nullptr, {});
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
    }
}

} // namespace kelp::shell
