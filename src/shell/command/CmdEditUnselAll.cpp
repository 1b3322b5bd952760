/*
 * Clears the active table's selection and, when its model is an executing list, has the mediator
 * clear the progress view for that printer.
 */
#include "shell/command/CmdEditUnselAll.h"

#include "shell/AbJobTabler.h"
#include "shell/ExecListTableModel.h"
#include "shell/IfMainWindowMediator.h"
#include "shell/command/CommandSupport.h"

#include "foundation/logging/SimpleExceptionHandler.h"

#include <QtCore/QItemSelectionModel>

namespace kelp::shell {

void CmdEditUnselAll::exec(const std::optional<gui::ComponentEvent> &)
{
    try {
        AbJobTabler *tabler = CommandSupport::getTabler();
        QItemSelectionModel *selection = tabler ? tabler->getActiveTable() : nullptr;
        if (!selection)
            return;
        selection->clearSelection();
        // The tabler cannot be null here, since a selection was obtained through it; a null or
        // different model fails the cast and skips the progress step.
        if (auto *exec = dynamic_cast<ExecListTableModel *>(tabler->getActiveTableModel()))
            CommandSupport::getMediator()->clearProgressView(exec->getPrinterNo());
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
    }
}

} // namespace kelp::shell
