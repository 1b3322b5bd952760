// The printer's executing-job tab while a job runs, on `make run`'s demo installation: a job
// printed with RIP and Print, and once more with RIP then Print, shows its steps under the
// executing-job table, and what they show moves while the job runs: the bar's percentage, the
// page counter and the elapsed time.
#include "DemoProgramTest.h"

#include "engine/ui/ExecJobPanel.h"
#include "shell/ui/AbMainWindowActions.h"

#include "gui/ui/AbCountPanel.h"
#include "gui/ui/AbTimePanel.h"
#include "gui/ui/ColumnTextField.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QTableView>

#include <algorithm>
#include <set>

namespace kelp::startuptest::execprogress {
namespace {

// What the operator reads in the progress area at one moment.
struct Seen {
    bool bShown = false;  // a view is shown, with room on screen
    QStringList sBar_l;   // each bar's caption and text
    QStringList sCount_l; // each page or copies counter
    QStringList sTime_l;  // each time display
    QString all() const
    {
        return (sBar_l + sCount_l + sTime_l).join(u'|');
    }
};

class ExecProgressStartTest : public DemoProgramTest {
protected:
    Seen look(engine::ExecJobPanel &tab) const
    {
        Seen seen;
        QWidget *view = tab.getProgressView();
        auto *area = tab.findChild<QScrollArea *>(
            QString::fromLatin1(engine::AbExecJobPanel::SPN_PRGS));
        if (!view || !area || area->widget() != view || !view->isVisible())
            return seen;
        seen.bShown = area->viewport()->height() > 20 && view->height() > 20;
        for (QProgressBar *bar : view->findChildren<QProgressBar *>()) {
            if (bar->isVisible())
                seen.sBar_l << bar->text();
        }
        for (gui::AbCountPanel *count : view->findChildren<gui::AbCountPanel *>()) {
            if (count->isVisible())
                seen.sCount_l << count->getCountField()->text();
        }
        for (gui::AbTimePanel *time : view->findChildren<gui::AbTimePanel *>()) {
            if (time->isVisible())
                seen.sTime_l << time->getTimeField()->text();
        }
        return seen;
    }

    // Runs the command on the job and looks at the printer's tab until the job has ended.
    std::vector<Seen> watch(const QString &file, const char *command)
    {
        std::vector<Seen> seen;
        const int printerNo = i_pWindow->getPrinterNos().first();
        engine::ExecJobPanel *tab = i_pWindow->getPrinterPanel(printerNo);
        EditorSteps steps(*i_pWindow, *i_pList);
        // The job is chosen in the job list.
        i_pWindow->getTabbedPane()->setCurrentIndex(0);
        QCoreApplication::processEvents();
        QItemSelectionModel *selection = i_pWindow->getTabler()->getActiveTable();
        selection->clearSelection();
        selection->select(i_pList->index(steps.rowOf(file), 0),
                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
        const QString action = QString::fromLatin1(command);
        EXPECT_TRUE(test::waitUntil([&] {
            gui::ObservableAction *a = i_pWindow->getActionMapper()->getAction(action);
            if (a)
                a->refreshEnabled();
            return a && a->isEnabled();
        }));
        i_pWindow->getActionMapper()->forceCommand(action, std::nullopt);
        // As the operator does: the printer's tab brought forward while the job runs.
        EXPECT_TRUE(test::waitUntil([&] { return !idle(); }, 20000));
        i_pWindow->getTabbedPane()->setCurrentWidget(tab);
        int snaps = 0;
        EXPECT_TRUE(test::waitUntil([&] {
            QCoreApplication::processEvents();
            Seen now = look(*tab);
            if (now.bShown && (seen.empty() || now.all() != seen.back().all())) {
                // The start, and the view some way into the run.
                if (++snaps == 1 || snaps == 20)
                    snapWindow(i_pWindow,
                               QStringLiteral("exec-progress-%1-%2").arg(action).arg(snaps));
                seen.push_back(std::move(now));
            }
            return idle();
        })) << test::str(said());
        return seen;
    }

    // What a job's run showed: its steps' bars, a percentage between the ends, more than one
    // page and a time, each changing while it ran.
    static void expectMoving(const std::vector<Seen> &seen, const char *what)
    {
        SCOPED_TRACE(what);
        ASSERT_GE(seen.size(), 3u) << "the progress area stays empty or still";
        std::set<QString> bars, counts, times;
        bool between = false;
        for (const Seen &s : seen) {
            for (const QString &bar : s.sBar_l) {
                bars.insert(bar);
                const int percent = QString(bar).remove(u'%').trimmed().toInt();
                between = between || (percent > 0 && percent < 100);
            }
            counts.insert(s.sCount_l.join(u' '));
            times.insert(s.sTime_l.join(u' '));
        }
        EXPECT_TRUE(std::any_of(seen.begin(), seen.end(),
                                [](const Seen &s) { return !s.sBar_l.isEmpty(); }))
            << "a bar for each step";
        EXPECT_GE(bars.size(), 3u) << "the percentages move";
        EXPECT_TRUE(between) << "a percentage between 0 and 100 is shown";
        EXPECT_GE(counts.size(), 2u) << "the page counter moves";
        EXPECT_GE(times.size(), 2u) << "the time moves";
    }

    void runSteps()
    {
        started();
        if (HasFatalFailure())
            return;
        i_pWindow->resize(1280, 800);
        spool(QStringLiteral("twenty.pdf"), QStringLiteral("rip/twenty-pages.pdf"));
        if (HasFatalFailure())
            return;
        expectMoving(watch(QStringLiteral("twenty.pdf"), shell::AbMainWindowActions::ACT_RIPNPRN),
                     "RIP and Print");
        spool(QStringLiteral("twenty-again.pdf"), QStringLiteral("rip/twenty-pages.pdf"));
        if (HasFatalFailure())
            return;
        expectMoving(watch(QStringLiteral("twenty-again.pdf"),
                           shell::AbMainWindowActions::ACT_RIP_PRN),
                     "RIP, then Print");
    }
};

TEST_F(ExecProgressStartTest, ThePrinterTabShowsTheRunningJobsSteps)
{
    runProgram([this] { runSteps(); });
}

} // namespace
} // namespace kelp::startuptest::execprogress
