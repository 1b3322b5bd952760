/*
 * Checks the printer tabs of the main window together with a real tabler but without the window
 * itself. Jobs added to or removed from the tabler change the table models directly, while its
 * calls to the window are recorded by the mediator as text lines. The fixture's forward() turns
 * those lines into calls on the panels, so a test must call it before it looks at a title or a
 * progress view. Mouse and key events are handed straight to a panel's update(). Progress widgets
 * come from a replaced finder that looks them up by execution key and keeps their ownership.
 */
#include "TablerTestSupport.h"

#include "engine/ui/ExecJobPanel.h"

#include "shell/ExecListTableModel.h"
#include "shell/JobTabler.h"
#include "shell/ui/ExecTableColumnModel.h"

#include "settings/PropMainWindow.h"

#include "gui/ActionMapper.h"
#include "gui/ComponentEvent.h"
#include "gui/IfActionObserver.h"
#include "gui/ObservableAction.h"
#include "gui/ui/StoppableSlider.h"

#include <QtCore/QDir>
#include <QtCore/QItemSelectionModel>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableView>

#include <gtest/gtest.h>

#include <map>

namespace kelp::shell {
namespace {

using engine::AbExecJobPanel;
using engine::ExecJobPanel;

// Progress views by execution key, as the job controller would hand them out.
class ExecPanelViews {
public:
    // Puts its own lookup in place and keeps the previous finder for the destructor. The lookup
    // captures this object, so it must outlive the panels that may ask it. An unknown key gives
    // null.
    ExecPanelViews()
        : i_fnPrev(AbExecJobPanel::setProgressViewFinder([this](qint64 key) -> QWidget * {
              const auto found = i_oView_m.find(key);
              return found == i_oView_m.end() ? nullptr : found->second.get();
          }))
    {
    }
    ~ExecPanelViews() { AbExecJobPanel::setProgressViewFinder(i_fnPrev); }
    // The caller gets a plain pointer for comparison while the map keeps the widget. Adding a key
    // a second time deletes the earlier view.
    QWidget *add(qint64 key)
    {
        auto view = std::make_unique<QLabel>(QStringLiteral("Progress of %1").arg(key));
        QWidget *raw = view.get();
        i_oView_m[key] = std::move(view);
        return raw;
    }
    // Deletes the widget as well as forgetting the key, so a view must not be on display when it
    // is dropped.
    void drop(qint64 key) { i_oView_m.erase(key); }

private:
    std::map<qint64, std::unique_ptr<QWidget>> i_oView_m;
    AbExecJobPanel::ProgressViewFinder i_fnPrev;
};

class RecordingActionObserver final : public gui::IfActionObserver {
public:
    void update(const QString &key, const std::optional<gui::ComponentEvent> &) override
    {
        i_sKey_l << key;
    }
    QStringList i_sKey_l;
};

// Two printer tabs behind the job list, wired as the main window wires them: the tabler's
// executing model and selection in each table, its progress calls passed to the tab.
class ExecJobPanelTest : public shelltest::TablerFixture {
protected:
    ExecJobPanelTest()
    {
        // The main window settings are a singleton. They are discarded before and after each test,
        // so that divider positions and row heights set by one test do not reach the next.
        settings::PropMainWindow::disposeInstance();
        addPrinter(2, QStringLiteral("010501"));
        for (int n = 1; n <= 3; ++n)
            makeStoredJob(0, key(n));
        i_pTabler = std::make_unique<JobTabler>(i_oMediator, QList<int>{1, 2});
        i_pColumns = std::make_unique<ExecTableColumnModel>(*i_pTabler);
        // Takes tab index 0, so that the tab index of each printer equals its number in the tests
        // below.
        i_oTabs.addTab(new QWidget, QStringLiteral("Jobs"));
        i_pAction = new gui::ObservableAction(QString::fromLatin1(AbExecJobPanel::ACTION_PROPERTY),
                                              &i_oActionObserver, &i_oActions);
        i_oActions.addAction(i_pAction);
        // Each panel is given the tab widget and adds itself to it, so there is no addTab call
        // here. The first argument pads the number to two digits: printer 1 becomes "pl____p01".
        for (int printerNo : {1, 2}) {
            auto *panel = new ExecJobPanel(
                QStringLiteral("pl____p%1").arg(printerNo, 2, 10, QLatin1Char('0')), &i_oTabs,
                printerNo, new QLabel(QStringLiteral("Status")), &i_oActions);
            QTableView *table = panel->getTable();
            ExecListTableModel *model = i_pTabler->getExecModel(printerNo);
            // The model goes in first because setModel gives the view a new selection model. The
            // tabler's own selection model then replaces that one; in the other order it would be
            // lost.
            table->setModel(model);
            table->setSelectionModel(i_pTabler->getSelectionModel(model));
            i_pColumns->initTableColumns(table);
            i_pPanel_m[printerNo] = panel;
        }
    }
    ~ExecJobPanelTest() override { settings::PropMainWindow::disposeInstance(); }

    // What the main window does with the tabler's calls to it.
    void forward()
    {
        // A line holds a word, the printer number and, for "view", the execution key: "view 1 101"
        // shows the progress of job 101 on printer 1's panel. Lines with other words are skipped.
        for (const QString &line : i_oMediator.i_sLine_l) {
            const QStringList part = line.split(QLatin1Char(' '));
            if (part.at(0) == QLatin1String("view"))
                i_pPanel_m[part.at(1).toInt()]->setProgressView(part.at(2).toLongLong());
            else if (part.at(0) == QLatin1String("clear"))
                i_pPanel_m[part.at(1).toInt()]->clearProgressView();
            else if (part.at(0) == QLatin1String("count"))
                i_pPanel_m[part.at(1).toInt()]->forceUpdateJobCount();
        }
        // Emptied, so that the next call applies just the lines recorded since this one.
        i_oMediator.i_sLine_l.clear();
    }
    std::shared_ptr<jobstore::JobDir> jobDir(int n)
    {
        return jobstore::AbDirControler::forMethod(0)->getJobDir(key(n));
    }
    static gui::ComponentEvent click(QTableView *table, int row, int clicks = 1)
    {
        gui::ComponentEvent event =
            gui::ComponentEvent::of(gui::ComponentEvent::Type::MousePressed);
        event.eButton = Qt::LeftButton;
        event.iClickCount = clicks;
        // Below the last row when there is no such row.
        event.oPos =
            QPoint(5, row < table->model()->rowCount() ? table->rowViewportPosition(row) + 2
                                                       : table->verticalHeader()->length() + 5);
        return event;
    }

    // Declared before the tabs and so destroyed after them: the finder and its views last until
    // the panels are gone.
    ExecPanelViews i_oViews;
    std::unique_ptr<JobTabler> i_pTabler;
    std::unique_ptr<ExecTableColumnModel> i_pColumns;
    RecordingActionObserver i_oActionObserver;
    gui::ActionMapper i_oActions;
    gui::ObservableAction *i_pAction = nullptr;
    QTabWidget i_oTabs;
    std::map<int, ExecJobPanel *> i_pPanel_m;
};

TEST_F(ExecJobPanelTest, TitleCountsTheExecutingJobs)
{
    EXPECT_EQ(i_oTabs.tabText(1), QStringLiteral(" Printer 1 ( 0 ) "));
    EXPECT_EQ(i_oTabs.tabText(2), QStringLiteral(" Printer 2 ( 0 ) "));
    // Both jobs count for printer 1, so its title goes from 0 to 2 and after the removal to 1,
    // while the title of printer 2 stays at 0.
    i_pTabler->addRipJob(jobDir(1), 101);
    i_pTabler->addRipJob(jobDir(2), 102);
    forward();
    EXPECT_EQ(i_oTabs.tabText(1), QStringLiteral(" Printer 1 ( 2 ) "));
    i_pTabler->removeExecJob(jobDir(1));
    forward();
    EXPECT_EQ(i_oTabs.tabText(1), QStringLiteral(" Printer 1 ( 1 ) "));
    EXPECT_EQ(i_oTabs.tabText(2), QStringLiteral(" Printer 2 ( 0 ) "));
}

TEST_F(ExecJobPanelTest, TheSliderSetsTheRowHeight)
{
    ExecJobPanel *panel = i_pPanel_m[1];
    auto *slider =
        panel->findChild<gui::StoppableSlider *>(QString::fromLatin1(AbExecJobPanel::SDR_LIST));
    ASSERT_NE(slider, nullptr);
    struct Row {
        int value;
        int height;
    };
    // The height is 12 plus three times the slider value: 50 gives 12 + 150 = 162, and 100 gives
    // 312.
    for (const Row row : {Row{0, 12}, Row{50, 162}, Row{100, 312}}) {
        SCOPED_TRACE(row.value);
        slider->setValue(row.value);
        panel->update(slider, gui::ComponentEvent::of(gui::ComponentEvent::Type::StateChanged));
        EXPECT_EQ(panel->getTable()->verticalHeader()->defaultSectionSize(), row.height);
    }
}

TEST_F(ExecJobPanelTest, TheSelectedJobsProgressIsShown)
{
    // The views are registered before the jobs, because the panel asks the finder for a key as
    // soon as forward() passes on the "view" line.
    QWidget *first = i_oViews.add(101);
    QWidget *second = i_oViews.add(102);
    ExecJobPanel *panel = i_pPanel_m[1];
    QTableView *table = panel->getTable();
    i_oTabs.setCurrentIndex(1);
    i_oTabs.resize(900, 700);
    // Shown at a fixed size so that the rows are laid out; click() takes its position from the
    // row's place in the viewport.
    i_oTabs.show();
    i_pTabler->addRipJob(jobDir(1), 101);
    i_pTabler->addRipJob(jobDir(2), 102);
    forward();
    EXPECT_EQ(panel->getProgressView(), first) << "the first job queued";

    panel->update(table, click(table, 1));
    EXPECT_EQ(panel->getProgressView(), second);
    panel->update(table, click(table, 7));
    EXPECT_EQ(panel->getProgressView(), second) << "no row under the pointer";

    // Stands for moving through the list by keyboard: the selection changes first and the key
    // release makes the panel follow it.
    table->selectionModel()->select(table->model()->index(0, 0),
                                    QItemSelectionModel::ClearAndSelect |
                                        QItemSelectionModel::Rows);
    panel->update(table, gui::ComponentEvent::of(gui::ComponentEvent::Type::KeyReleased));
    EXPECT_EQ(panel->getProgressView(), first);

    // A job the controller no longer knows leaves the view as it is.
    i_oViews.drop(102);
    panel->update(table, click(table, 1));
    EXPECT_EQ(panel->getProgressView(), first);

    i_pTabler->removeExecJob(jobDir(1));
    i_pTabler->removeExecJob(jobDir(2));
    forward();
    EXPECT_EQ(panel->getProgressView(), nullptr) << "no job left";
    // The view is still alive here, since the map owns it, and it must not be left as a child of
    // the table.
    EXPECT_NE(first->parent(), table) << "views stay their jobs'";
}

TEST_F(ExecJobPanelTest, ADoubleClickOpensTheJobProperties)
{
    i_pTabler->addRipJob(jobDir(1), 101);
    forward();
    QTableView *table = i_pPanel_m[1]->getTable();
    // The signal is emitted directly. What is under test is that the panel turns it into the
    // properties action, which the observer sees by its key.
    emit table->doubleClicked(table->model()->index(0, 0));
    EXPECT_EQ(i_oActionObserver.i_sKey_l,
              QStringList({QString::fromLatin1(AbExecJobPanel::ACTION_PROPERTY)}));
}

TEST_F(ExecJobPanelTest, OnlyTheFirstPrinterTabSavesItsDividers)
{
    settings::PropMainWindow &property = settings::PropMainWindow::getInstance();
    property.set(QStringLiteral("ExecListSplitV"), 111);
    property.set(QStringLiteral("ExecListRowH"), 20);
    i_oTabs.resize(900, 600);
    i_oTabs.show();
    for (auto &[printerNo, panel] : i_pPanel_m)
        panel->loadProperty();
    // Loading applies to both panels, including the second: the stored 20 gives a row height of 12
    // + 3 * 20 = 72.
    EXPECT_EQ(i_pPanel_m[2]->getTable()->verticalHeader()->defaultSectionSize(), 72);

    auto *second =
        i_pPanel_m[2]->findChild<QSplitter *>(QString::fromLatin1(AbExecJobPanel::SPL_VERT));
    ASSERT_NE(second, nullptr);
    second->setSizes({250, 300});
    i_pPanel_m[2]->updateProperty();
    // The second panel's divider was moved, yet the stored value is still 111, so its
    // updateProperty() wrote nothing for it.
    EXPECT_EQ(property.getInteger(QStringLiteral("ExecListSplitV")), 111);
    auto *first =
        i_pPanel_m[1]->findChild<QSplitter *>(QString::fromLatin1(AbExecJobPanel::SPL_VERT));
    first->setSizes({200, 350});
    i_pPanel_m[1]->updateProperty();
    // Compared with the size the splitter reports, not with the 200 asked for, because QSplitter
    // adjusts the sizes to the space it has.
    EXPECT_EQ(property.getInteger(QStringLiteral("ExecListSplitV")), first->sizes().value(0));
}

TEST_F(ExecJobPanelTest, TheTabDrawsTableStatusAndProgress)
{
    i_oViews.add(101);
    i_pTabler->addRipJob(jobDir(1), 101);
    // A second kind of job goes into the same table, so that the picture shows both and the row
    // count is 2.
    i_pTabler->addVqxJob(jobDir(2), 102);
    forward();
    i_oTabs.setCurrentIndex(1);
    i_oTabs.resize(900, 520);
    i_oTabs.show();
    const QImage picture = i_oTabs.grab().toImage();
    ASSERT_FALSE(picture.isNull());
    // The picture is stored in the temporary folder for looking at by eye; the test does not
    // depend on whether it could be saved.
    picture.save(QDir::tempPath() + QStringLiteral("/kelp-exec-tab.png"));
    EXPECT_EQ(i_pPanel_m[1]->getTable()->model()->rowCount(), 2);
}

} // namespace
} // namespace kelp::shell
