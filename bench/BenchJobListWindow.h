// The main window as the job list's commands and the job tabler see it, for the benchmarks that
// go through the job list: the real job tabler of the bench installation's printer, its colour
// list active, the GUI thread's events run by the caller.
#pragma once

#include "BenchJobInstallation.h"

#include "engine/JobControler.h"

#include "shell/AbJobTableModel.h"
#include "shell/IfMainWindowMediator.h"
#include "shell/IfTablerMediator.h"
#include "shell/JobTabler.h"

#include "foundation/logging/MethodLiteral.h"

#include <QtCore/QEventLoop>
#include <QtCore/QItemSelectionModel>
#include <QtCore/QTimer>

namespace kelp::bench {

// The main window as the job list's commands and the job tabler see it: the tabler of the
// installation's printer, the colour list active, and the guidance lines (a warning or advice
// means the command refused the job). It stands in for the window itself: no progress panes,
// no window repaints.
class BenchJobListWindow final : public kelp::shell::IfMainWindowMediator,
                                 public kelp::shell::IfTablerMediator {
public:
    BenchJobListWindow()
        : i_pPrevious(kelp::shell::IfMainWindowMediator::setInstance(this)),
          i_oTabler(*this, {kelp::bench::BenchJobInstallation::PRINTER})
    {
        i_oTabler.setListModel(kelp::foundation::MethodLiteral::IDX_COLOR);
    }
    ~BenchJobListWindow() override { kelp::shell::IfMainWindowMediator::setInstance(i_pPrevious); }

    // The job list's first row selected, as the operator selects it.
    bool selectJob()
    {
        QItemSelectionModel *selection = i_oTabler.getActiveTable();
        kelp::shell::AbJobTableModel *model = i_oTabler.getActiveTableModel();
        if (!selection || !model || model->getRowCount() != 1)
            return false;
        selection->clearSelection();
        selection->select(model->index(0, 0),
                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
        return true;
    }

    kelp::shell::AbJobTabler *getTabler() override { return &i_oTabler; }
    int getMethod() override { return kelp::foundation::MethodLiteral::IDX_COLOR; }
    void showInfo(const QString &) override {}
    void showQuietInfo(const QString &) override {}
    void showInformation(const QString &) override {}
    void showWarning(const QString &text) override { i_sRefusal = text; }
    void showError(const QString &text) override { i_sRefusal = text; }
    void showAdvice(const QString &text) override { i_sRefusal = text; }
    QWidget *getWindowWidget() override { return nullptr; }
    void setProgress(int) override {}
    void setProgressView(int, qint64) override {}
    void clearProgressView(int) override {}
    void reportExecJobCountChanged(int) override { _quitWhenEnded(); }
    void updateJobCount() override {}
    QObject *getGuidancePane() override { return nullptr; }

    // Runs the GUI thread's event loop, as the program's runs, until the job engine executes no
    // job: woken by the tabler's report that a printer's executing jobs changed, and looking
    // every 5 ms besides (a job may end after its row went).
    void waitJobsEnded()
    {
        QEventLoop loop;
        i_pLoop = &loop;
        QTimer look;
        QObject::connect(&look, &QTimer::timeout, &loop, [this] { _quitWhenEnded(); });
        look.start(5);
        if (kelp::engine::JobControler::getInstance().getExecutingJobCount() > 0)
            loop.exec();
        i_pLoop = nullptr;
    }

    QString i_sRefusal;

private:
    void _quitWhenEnded()
    {
        if (i_pLoop && kelp::engine::JobControler::getInstance().getExecutingJobCount() == 0)
            i_pLoop->quit();
    }

    kelp::shell::IfMainWindowMediator *i_pPrevious;
    kelp::shell::JobTabler i_oTabler;
    QEventLoop *i_pLoop = nullptr;
};

} // namespace kelp::bench
