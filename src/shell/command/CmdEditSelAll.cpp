/*
 * Takes the active table's model and selection from the tabler, selects one range spanning the
 * whole table, and for an executing list passes the printer number and the first job's date to the
 * mediator.
 */
#include "shell/command/CmdEditSelAll.h"

#include "shell/AbJobTabler.h"
#include "shell/ExecListTableModel.h"
#include "shell/IfMainWindowMediator.h"
#include "shell/JobInfo.h"
#include "shell/command/CommandSupport.h"

#include "foundation/logging/SimpleExceptionHandler.h"

#include <QtCore/QItemSelectionModel>

namespace kelp::shell {

void CmdEditSelAll::exec(const std::optional<gui::ComponentEvent> &)
{
    try {
        AbJobTabler *tabler = CommandSupport::getTabler();
        AbJobTableModel *model = tabler ? tabler->getActiveTableModel() : nullptr;
        QItemSelectionModel *selection = tabler ? tabler->getActiveTable() : nullptr;
        // An empty table has to stop here: with zero rows the range below would end at row -1, and
        // there would be no first job.
        if (!model || !selection || model->rowCount() == 0)
            return;
        selection->select(
            QItemSelection(model->index(0, 0),
                           model->index(model->rowCount() - 1, model->columnCount() - 1)),
            QItemSelectionModel::Select | QItemSelectionModel::Rows);
        if (auto *exec = dynamic_cast<ExecListTableModel *>(model)) {
            const std::optional<JobInfo> first = exec->getJob(0);
            const auto key =
                first ? first->getDate(QString::fromLatin1(JobInfo::DATE)) : std::nullopt;
            // The date, as milliseconds since the epoch, tells the mediator which job to show;
            // without a job or a date no progress is requested here.
            if (key)
                CommandSupport::getMediator()->setProgressView(exec->getPrinterNo(),
                                                               key->toMSecsSinceEpoch());
        }
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
    }
}

} // namespace kelp::shell
