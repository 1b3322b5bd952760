// The printer's executing-job tab while a job runs, on `make run`'s demo installation: a job
// printed with RIP and Print, and once more with RIP then Print, shows its steps under the
// executing-job table, and what they show moves while the job runs: the bar's percentage, the
// page counter and the elapsed time. A one-page job's RIP-and-print bar moves on through the
// page's rendering and its print, never back, also when its page is composed in layers (a
// 040202 printer's white); a tiled job's finished tiles read 100 % with their elapsed and
// remaining times while the next tile runs, each tile's time that of its RIP result in the
// job's properties. On a desktop screen the tab shows all this whole at the size the window opens
// at, and the window keeps that size while the job runs.
#include "DemoProgramTest.h"
#include "SpecialSetSteps.h"

#include "conditions/ui/TileResultPanel.h"
#include "gui/ui/TileNumberPanel.h"

#include "editor/EditJobStructure.h"
#include "editor/ui/ImageEditInfoPanels.h"
#include "engine/AbProgressContent.h"
#include "engine/ui/ExecJobPanel.h"
#include "jobmodel/IfJobEditorState.h"
#include "jobmodel/XmlEdit.h"
#include "layout/ui/AbTileEditPanel.h"
#include "layout/ui/TileDividePanel.h"
#include "layout/ui/TileWorkPanel.h"
#include "shell/ui/AbMainWindowActions.h"

#include "gui/ui/AbLengthSpinnerExPanel.h"

#include "gui/ui/AbCountPanel.h"
#include "gui/ui/AbTimePanel.h"
#include "gui/ui/ColumnTextField.h"

#include <QtGui/QScreen>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QTableView>

#include <algorithm>
#include <atomic>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace kelp::startuptest::execprogress {
namespace {

// What the operator reads in the progress area at one moment.
struct Seen {
    bool bShown = false;  // a view is shown, with room on screen
    QStringList sBar_l;   // each bar's caption and text
    QList<const QProgressBar *> pBar_l; // the bars those texts come from
    QStringList sCount_l; // each page or copies counter
    QStringList sTime_l;  // each time display, with its unit
    QStringList sTile_l;  // each tile number ("1 - 2")
    QString all() const
    {
        return (sBar_l + sCount_l + sTime_l).join(u'|');
    }
};

// The percentage a bar's text shows.
int percentOf(const QString &bar)
{
    return QString(bar).remove(u'%').trimmed().toInt();
}

class ExecProgressStartTest : public DemoProgramTest {
protected:
    // Every percentage a bar takes once seen, also those a busy machine sets and replaces
    // between two looks.
    mutable std::map<const QProgressBar *, QList<int>> i_barPercents;
    // The same percentages of every bar, in the order they were set.
    mutable QList<std::pair<const QProgressBar *, int>> i_barSet;
    // Every text a page counter showed once seen.
    mutable QStringList i_countTexts;
    mutable std::set<const QLineEdit *> i_countsHeard;
    // Called on each new look at the printer's tab while a job runs.
    std::function<void(engine::ExecJobPanel &)> i_fnEachLook;

    void keepValuesOf(QProgressBar *bar) const
    {
        if (i_barPercents.count(bar))
            return;
        i_barPercents[bar] << percentOf(bar->text());
        i_barSet << std::make_pair(static_cast<const QProgressBar *>(bar), percentOf(bar->text()));
        // The bar's range is 0 to 100: its value is the percentage. Its text cannot be read
        // here, since the view sets the text after the value.
        QObject::connect(bar, &QProgressBar::valueChanged, bar, [this, bar](int value) {
            i_barPercents[bar] << value;
            i_barSet << std::make_pair(static_cast<const QProgressBar *>(bar), value);
        });
    }

    void keepTextsOf(QLineEdit *count) const
    {
        if (!i_countsHeard.insert(count).second)
            return;
        i_countTexts << count->text();
        QObject::connect(count, &QLineEdit::textChanged, count,
                         [this](const QString &text) { i_countTexts << text; });
    }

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
            if (bar->isVisible()) {
                seen.sBar_l << bar->text();
                seen.pBar_l << bar;
                keepValuesOf(bar);
            }
        }
        for (gui::AbCountPanel *count : view->findChildren<gui::AbCountPanel *>()) {
            if (count->isVisible()) {
                seen.sCount_l << count->getCountField()->text();
                keepTextsOf(count->getCountField());
            }
        }
        for (gui::AbTimePanel *time : view->findChildren<gui::AbTimePanel *>()) {
            if (time->isVisible()) {
                const QString value = time->getTimeField()->text();
                seen.sTime_l << (value.isEmpty() ? value
                                                 : value + u' ' + time->getUnitLabel()->text());
            }
        }
        for (gui::TileNumberPanel *tile : view->findChildren<gui::TileNumberPanel *>()) {
            if (tile->isVisible())
                seen.sTile_l << tile->getTileField()->text();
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
        EXPECT_TRUE(test::waitUntil([&] { return !idle(); }));
        i_pWindow->getTabbedPane()->setCurrentWidget(tab);
        int snaps = 0;
        // A busy machine runs the job slowly: the watch goes on while the view moves, and gives
        // up only when it stood still for the whole bound of one wait.
        for (bool moved = true; moved && !idle();) {
            const std::size_t before = seen.size();
            moved = test::waitUntil([&] {
                QCoreApplication::processEvents();
                Seen now = look(*tab);
                if (now.bShown && (seen.empty() || now.all() != seen.back().all())) {
                    // The start, and the view some way into the run.
                    if (++snaps == 1 || snaps == 20)
                        snapWindow(i_pWindow,
                                   QStringLiteral("exec-progress-%1-%2").arg(action).arg(snaps));
                    // The last view shown before the job ended.
                    snapWindow(i_pWindow, QStringLiteral("exec-progress-%1-last").arg(file));
                    seen.push_back(std::move(now));
                    if (i_fnEachLook)
                        i_fnEachLook(*tab);
                }
                return idle() || seen.size() != before;
            });
            EXPECT_TRUE(moved) << "the job runs on with its view standing still\n"
                               << test::str(said());
        }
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

    // Prints a job of twenty pages with RIP and Print, looking at the printer's tab at each
    // change: the window keeps its width, and nothing of the tab runs past what it shows.
    void watchFitting(const QString &file)
    {
        const int opened = i_pWindow->width();
        spool(file, QStringLiteral("rip/twenty-pages.pdf"));
        if (HasFatalFailure())
            return;
        int looks = 0;
        bool barLooked = false;
        i_fnEachLook = [&](engine::ExecJobPanel &tab) {
            ++looks;
            SCOPED_TRACE(looks);
            EXPECT_EQ(i_pWindow->width(), opened) << "the window grows by itself";
            if (!tab.getProgressView())
                return;
            // Each field, caption, button and bar of the tab, the job's steps and the printer's
            // status alike, lies across wholly inside what the window, the tab and the panes
            // around it show (one scrolled out of sight downwards is not looked at).
            for (QWidget *part : tab.findChildren<QWidget *>()) {
                if (!part->isVisible() ||
                    !(qobject_cast<QLabel *>(part) || qobject_cast<QLineEdit *>(part) ||
                      qobject_cast<QProgressBar *>(part) || qobject_cast<QAbstractButton *>(part)))
                    continue;
                QRect shown = i_pWindow->rect();
                for (QWidget *around = part->parentWidget(); around && around != i_pWindow;
                     around = around->parentWidget())
                    shown &= QRect(around->mapTo(i_pWindow, QPoint(0, 0)), around->size());
                const QRect at(part->mapTo(i_pWindow, QPoint(0, 0)), part->size());
                if (at.top() >= shown.bottom() || at.bottom() <= shown.top())
                    continue;
                barLooked = barLooked || (qobject_cast<QProgressBar *>(part) &&
                                          tab.getProgressView()->isAncestorOf(part));
                const QLabel *label = qobject_cast<QLabel *>(part);
                EXPECT_TRUE(at.left() >= shown.left() && at.right() <= shown.right())
                    << part->metaObject()->className() << " \""
                    << test::str(label ? label->text() : part->objectName()) << "\" at "
                    << at.left() << ".." << at.right() << ", shown " << shown.left() << ".."
                    << shown.right();
            }
        };
        expectMoving(watch(file, shell::AbMainWindowActions::ACT_RIPNPRN), "RIP and Print");
        i_fnEachLook = nullptr;
        EXPECT_TRUE(barLooked) << "no bar of the job's steps in sight";
        EXPECT_EQ(i_pWindow->width(), opened) << "the window grows by itself";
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

// A one-page job printed with RIP and Print: its RIP-and-print bar (the last bar of the view)
// moves past its first 10 % before the job ends and never runs back.
TEST_F(ExecProgressStartTest, AOnePageJobsBarMovesOnToItsEnd)
{
    runProgram([this] {
        started();
        if (HasFatalFailure())
            return;
        i_pWindow->resize(1280, 800);
        spool(QStringLiteral("one.pdf"));
        if (HasFatalFailure())
            return;
        const std::vector<Seen> seen =
            watch(QStringLiteral("one.pdf"), shell::AbMainWindowActions::ACT_RIPNPRN);
        QList<int> shown;
        for (const Seen &s : seen) {
            if (s.sBar_l.size() >= 2 && (shown.isEmpty() || shown.last() != percentOf(s.sBar_l.last())))
                shown << percentOf(s.sBar_l.last());
        }
        QStringList texts;
        for (const int percent : shown)
            texts << QString::number(percent);
        // The RIP-and-print bar's percentages, each as it was set, where the looks above only
        // see those a look happened to meet.
        const QProgressBar *ripAndPrint = nullptr;
        for (const Seen &s : seen) {
            if (s.pBar_l.size() >= 2)
                ripAndPrint = s.pBar_l.last();
        }
        const QList<int> set = ripAndPrint ? i_barPercents[ripAndPrint] : QList<int>();
        QStringList setTexts;
        for (const int percent : set)
            setTexts << QString::number(percent);
        SCOPED_TRACE(test::str(texts.join(u' ') + QStringLiteral(" / set: ") + setTexts.join(u' ')));
        ASSERT_FALSE(shown.isEmpty());
        EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end())) << "the bar runs back";
        EXPECT_TRUE(std::any_of(set.begin(), set.end(),
                                [](int percent) { return percent > 10 && percent < 100; }));
    });
}

// A job of 2 x 2 tiles printed with RIP and Print: while a later tile runs, every tile before
// it shows its RIP-and-print bar at 100 % with its elapsed and remaining times.
TEST_F(ExecProgressStartTest, AFinishedTileReadsItsEnd)
{
    runProgram([this] {
        started();
        if (HasFatalFailure())
            return;
        i_pWindow->resize(1280, 800);
        // The demo's mid-tone page on a sheet four times its size (the same number of
        // characters: the file's offsets hold), large enough for 2 x 2 tiles.
        const QString file = QStringLiteral("tiles.pdf");
        QFile fixture(test::fixturePath(QStringLiteral("rip/mid-tones.pdf")));
        ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
        QByteArray pdf = fixture.readAll();
        ASSERT_TRUE(pdf.contains("MediaBox [0 0 144 108]"));
        pdf.replace("MediaBox [0 0 144 108]", "MediaBox [0 0 576 432]");
        const int before = i_pList->rowCount();
        {
            QFile hot(demo() + QStringLiteral("/Hot/Demo/") + file);
            ASSERT_TRUE(hot.open(QIODevice::WriteOnly));
            hot.write(pdf);
        }
        ASSERT_TRUE(test::waitUntil([&] { return idle() && i_pList->rowCount() == before + 1; }))
            << test::str(said());
        EditorSteps editing(*i_pWindow, *i_pList);
        editing.edit({file});
        ASSERT_TRUE(test::waitUntil([] { return EditorSteps::openEditor() != nullptr; }))
            << test::str(said());
        editor::AbJobEditor *editor = EditorSteps::openEditor();
        auto *start = editor->findChild<editor::TileExecPanel *>();
        ASSERT_NE(start, nullptr);
        start->getButton()->click();
        auto *tabs = editor->findChild<QTabWidget *>(QStringLiteral("tp_______"));
        ASSERT_NE(tabs, nullptr);
        ASSERT_TRUE(test::waitUntil([&] {
            return qobject_cast<layout::AbTileEditPanel *>(tabs->widget(0)) != nullptr
                && tabs->currentIndex() == 0;
        })) << test::str(said());
        QCoreApplication::processEvents();
        auto *pane = qobject_cast<layout::AbTileEditPanel *>(tabs->widget(0));
        auto *divide = pane->findChild<layout::TileDividePanel *>();
        ASSERT_NE(divide, nullptr);
        pane->findChild<layout::TileWorkPanel *>()->getMaxButton()->click();
        // The sheet is 203.2 x 152.4 mm.
        divide->getScanSpinner()->setLength(110.0);
        divide->getFeedSpinner()->setLength(80.0);
        divide->getApplyButton()->click();
        QCoreApplication::processEvents();
        snapWindow(editor, QStringLiteral("exec-progress-tiled"));
        ASSERT_EQ(pane->getEditJob()->getEditParam()->getTileScanDivision(), 2);
        ASSERT_EQ(pane->getEditJob()->getEditParam()->getTileFeedDivision(), 2);
        editor->reportUpdateParam();
        ASSERT_TRUE(test::waitUntil([] {
            return !jobmodel::IfJobEditorState::getInstance().isJobEditorAlive();
        })) << test::str(said());

        const std::vector<Seen> seen = watch(file, shell::AbMainWindowActions::ACT_RIPNPRN);
        // Each tile shows a reading bar and a RIP-and-print bar, with two times each.
        bool laterTileSeen = false;
        // The RIP-and-print time each finished tile showed last, by its number.
        std::map<QString, QString> shownTimes;
        for (const Seen &s : seen) {
            const qsizetype tiles = s.sBar_l.size() / 2;
            for (qsizetype tile = 0; tile + 1 < tiles; ++tile) {
                // A tile after this one has begun: this one is finished.
                if (percentOf(s.sBar_l.at(2 * (tile + 1))) == 0)
                    continue;
                laterTileSeen = true;
                SCOPED_TRACE(test::str(s.all()));
                EXPECT_EQ(percentOf(s.sBar_l.at(2 * tile + 1)), 100) << "tile " << tile + 1;
                ASSERT_GE(s.sTime_l.size(), 4 * (tile + 1));
                EXPECT_FALSE(s.sTime_l.at(4 * tile + 2).isEmpty()) << "elapsed, tile " << tile + 1;
                EXPECT_FALSE(s.sTime_l.at(4 * tile + 3).isEmpty()) << "remaining, tile " << tile + 1;
                if (tile < s.sTile_l.size())
                    shownTimes[s.sTile_l.at(tile)] = s.sTime_l.at(4 * tile + 2);
            }
        }
        EXPECT_TRUE(laterTileSeen) << "the view shows the tiles one after another";

        // The job's properties give each tile's RIP-and-print time as the printer's tab showed it.
        std::map<QString, QString> resultTimes;
        i_pWindow->getTabbedPane()->setCurrentIndex(0);
        QCoreApplication::processEvents();
        editing.select({file});
        editing.showProperties([&](jobinfo::JobPropertyDialog &dialog) {
            for (auto *tabs : dialog.findChildren<QTabWidget *>()) {
                for (int i = 0; i < tabs->count(); ++i) {
                    tabs->setCurrentIndex(i);
                    QCoreApplication::processEvents();
                }
            }
            for (conditions::TileResultPanel *panel :
                 dialog.findChildren<conditions::TileResultPanel *>()) {
                const QPoint tile = panel->getTileNumber();
                auto *time = panel->findChild<QLineEdit *>(QStringLiteral("xf____118"));
                if (time)
                    resultTimes[QStringLiteral("%1 - %2").arg(tile.x()).arg(tile.y())] =
                        time->text();
            }
        });
        ASSERT_TRUE(test::waitUntil([] { return QApplication::activeModalWidget() == nullptr; }));
        ASSERT_FALSE(shownTimes.empty());
        for (const auto &[tile, time] : shownTimes) {
            SCOPED_TRACE(test::str(tile));
            ASSERT_TRUE(resultTimes.count(tile)) << "no RIP result of the tile among "
                                                 << resultTimes.size();
            EXPECT_EQ(test::str(time), test::str(resultTimes.at(tile)));
        }
    });
}

// The demo on a 040202 printer, whose special inks are composed in layers.
class ExecProgressLayeredStartTest : public ExecProgressStartTest {
protected:
    ExecProgressLayeredStartTest() : i_oModel("KELP_DEMO_MODEL", QStringLiteral("040202")) {}

    test::ScopedEnv i_oModel;
};

// A one-page job whose white is composed in a layer of its own, printed with RIP and Print: the
// page counter never passes its one page, the RIP-and-print bar never runs back, and the reading
// is full before the page's print begins.
TEST_F(ExecProgressLayeredStartTest, ALayeredPageCountsAsOnePage)
{
    runProgram([this] {
        started();
        if (HasFatalFailure())
            return;
        i_pWindow->resize(1280, 800);
        const QString file = QStringLiteral("white.pdf");
        spool(file);
        if (HasFatalFailure())
            return;
        EditorSteps editing(*i_pWindow, *i_pList);
        editing.edit({file});
        ASSERT_TRUE(test::waitUntil([] { return EditorSteps::openEditor() != nullptr; }))
            << test::str(said());
        editor::AbJobEditor *editor = EditorSteps::openEditor();
        editor->resize(1280, 900);
        chooseSpecialSet(*editor, QStringLiteral("04020200_Full_Glossyvinyl_600x600_v3_GB_Sp"),
                         QStringLiteral("White"));
        if (HasFatalFailure())
            return;
        composeSpecialColour(*editor);
        if (HasFatalFailure())
            return;
        editor->reportUpdateParam();
        ASSERT_TRUE(test::waitUntil([] {
            return !jobmodel::IfJobEditorState::getInstance().isJobEditorAlive();
        })) << test::str(said());

        const std::vector<Seen> seen = watch(file, shell::AbMainWindowActions::ACT_RIPNPRN);
        ASSERT_FALSE(seen.empty());
        const QProgressBar *reading = nullptr;
        const QProgressBar *ripAndPrint = nullptr;
        for (const Seen &s : seen) {
            if (s.pBar_l.size() >= 2) {
                reading = s.pBar_l.at(s.pBar_l.size() - 2);
                ripAndPrint = s.pBar_l.last();
            }
        }
        ASSERT_TRUE(reading && ripAndPrint);
        QStringList order;
        for (const auto &[bar, percent] : i_barSet) {
            if (bar == reading || bar == ripAndPrint)
                order << QStringLiteral("%1 %2")
                             .arg(bar == reading ? QStringLiteral("R") : QStringLiteral("P"))
                             .arg(percent);
        }
        SCOPED_TRACE(test::str(order.join(u',') + QStringLiteral(" / counts: ")
                               + i_countTexts.join(u',')));
        // Every page count shown is within the job's one page.
        for (const QString &count : i_countTexts) {
            const QStringList parts = count.split(QStringLiteral(" / "));
            if (parts.size() == 2) {
                EXPECT_LE(parts[0].toInt(), parts[1].toInt()) << test::str(count);
            }
        }
        const QList<int> set = i_barPercents[ripAndPrint];
        EXPECT_TRUE(std::is_sorted(set.begin(), set.end())) << "the bar runs back";
        // The reading is full once the page is read, before its print (the second half of the
        // RIP-and-print bar) begins.
        const auto readFull = std::find(i_barSet.begin(), i_barSet.end(),
                                        std::make_pair(reading, 100));
        const auto printing = std::find_if(i_barSet.begin(), i_barSet.end(), [&](const auto &set) {
            return set.first == ripAndPrint && set.second > 50;
        });
        EXPECT_NE(readFull, i_barSet.end());
        EXPECT_LT(readFull, printing) << "the reading is full only after the print began";
    });
}

// A twenty-page job on the 040202 printer printed with RIP and Print, its steps' clock moving
// one millisecond each time it is read (so a step's first reports come within its first second,
// however slow the machine, and the steps run long enough to be seen however fast it is): a row
// that shows a remaining time shows its elapsed time beside it, from the step's first report on.
TEST_F(ExecProgressLayeredStartTest, ARunningStepShowsItsElapsedTimeFromItsFirstReport)
{
    std::atomic<std::int64_t> ticks{QDateTime::currentMSecsSinceEpoch()};
    const engine::AbProgressContent::Clock real =
        engine::AbProgressContent::setClock([&ticks] { return ticks++; });
    runProgram([this] {
        started();
        if (HasFatalFailure())
            return;
        i_pWindow->resize(1280, 800);
        const QString file = QStringLiteral("twenty.pdf");
        spool(file, QStringLiteral("rip/twenty-pages.pdf"));
        if (HasFatalFailure())
            return;
        const std::vector<Seen> seen = watch(file, shell::AbMainWindowActions::ACT_RIPNPRN);
        bool estimated = false;
        for (const Seen &s : seen) {
            SCOPED_TRACE(test::str(s.all()));
            // Each row's times: its elapsed, then its remaining time.
            for (qsizetype i = 0; i + 1 < s.sTime_l.size(); i += 2) {
                if (s.sTime_l.at(i + 1).isEmpty())
                    continue;
                estimated = true;
                EXPECT_FALSE(s.sTime_l.at(i).isEmpty()) << "row " << i / 2 + 1;
            }
        }
        EXPECT_TRUE(estimated) << "no step showed a remaining time";
    });
    engine::AbProgressContent::setClock(real);
}

// At the size the main window opens at on a desktop screen, and at a narrower size the operator
// gives it, the printer's tab shows a running job whole: the window keeps its width, and every
// field, caption, button and bar of the tab lies inside what the window shows; the job table
// scrolls sideways inside itself where its columns do not fit.
TEST_F(ExecProgressStartTest, ThePrinterTabFitsTheWindowItOpensIn)
{
    runProgram([this] {
        started();
        if (HasFatalFailure())
            return;
        const QScreen *screen = i_pWindow->screen();
        if (!screen || screen->availableGeometry().width() < 1600)
            GTEST_SKIP() << "a desktop-sized screen shows the window at its content's size";
        QCoreApplication::processEvents();
        // The size the window opened at, then one narrower than its content asks for.
        const std::vector<std::pair<const char *, std::optional<QSize>>> cases{
            {"as opened", std::nullopt}, {"narrowed", QSize(1280, 800)}};
        for (const auto &[name, size] : cases) {
            SCOPED_TRACE(name);
            if (size) {
                i_pWindow->resize(*size);
                QCoreApplication::processEvents();
                ASSERT_EQ(i_pWindow->size(), *size);
            }
            watchFitting(QStringLiteral("%1.pdf").arg(QString::fromLatin1(name)).replace(u' ', u'-'));
            if (HasFatalFailure())
                return;
        }
    });
}

TEST_F(ExecProgressStartTest, ThePrinterTabShowsTheRunningJobsSteps)

{
    runProgram([this] { runSteps(); });
}

} // namespace
} // namespace kelp::startuptest::execprogress
