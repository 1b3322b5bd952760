// The main window as the operator meets it: the tabs, the status strip, the menus and popups,
// actions that run one at a time with a pause that does not block the event loop, the emergency
// stop, the window's settings, and a picture of the window with a few jobs listed.
#include "MainWindowTestSupport.h"

#include "shell/AbJobTableModel.h"
#include "shell/JobInfo.h"
#include "shell/AbJobTabler.h"
#include "shell/ExecListTableModel.h"
#include "shell/IfMainWindowMediator.h"
#include "shell/MainWindowHolder.h"
#include "shell/ui/AbJobListPanel.h"
#include "shell/ui/AbMainWindowActions.h"
#include "shell/ui/AbMainWindowMenus.h"
#include "shell/ui/AbMonitorStatPanel.h"
#include "shell/ui/MainWindowActions.h"

#include "engine/ui/ExecJobPanel.h"
#include "settings/AbPropModel.h"
#include "settings/AbPrnStatControler.h"
#include "settings/PrnStatControlers.h"
#include "settings/PropAppValue.h"
#include "settings/PropDebug.h"

#include "gui/ActionMapper.h"
#include "gui/ResourceLoader.h"
#include "gui/IfActionCommand.h"
#include "gui/IfEnableChecker.h"
#include "gui/ObservableAction.h"
#include "gui/ui/MenuItemFactory.h"
#include "gui/ui/StoppableComboBox.h"

#include "foundation/logging/MethodLiteral.h"

#include <QtCore/QFileInfo>
#include <QtCore/QItemSelectionModel>
#include <QtGui/QWindow>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableView>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace kelp::shell::shelltest {
namespace {

using MainActs = AbMainWindowActions;

// Drops the mnemonic marks, so "&File" reads "File" and can be compared with other texts. A
// separator, which has no text worth comparing, becomes "-".
QString menuText(const QAction *item)
{
    return item->isSeparator() ? QStringLiteral("-") : QString(item->text()).remove(QLatin1Char('&'));
}

QStringList menuEntries(const QMenu *menu)
{
    QStringList texts;
    for (const QAction *item : menu->actions())
        texts << menuText(item);
    return texts;
}

// Separators and other items without a bound action are skipped, so this list can be shorter than
// menuEntries for the same menu. It shows the order of the actions, not where the separators
// stand.
QStringList menuItemKeys(const QMenu *menu)
{
    QStringList keys;
    for (const QAction *item : menu->actions())
        if (const QAction *bound = gui::MenuItemFactory::getBoundAction(item))
            keys << bound->objectName();
    return keys;
}

// Expected texts come from the same localized literals as the window's, so the checks do not hang
// on one language.
QString mainLiteral(const char *key)
{
    return foundation::LiteralLocalizer::getString(QString::fromLatin1(key));
}

// Counts its runs; runs what it is given inside exec.
class CountingCommand final : public gui::IfActionCommand {
public:
    void exec(const std::optional<gui::ComponentEvent> &) override
    {
        // Counted before fnInside runs, so a run that triggers further actions from within is
        // already on record.
        ++iRuns;
        if (fnInside)
            fnInside();
    }
    int iRuns = 0;
    std::function<void()> fnInside;
};

// Refuses whatever it is asked and notes how. Menus ask with showReason false, a fired action with
// true.
class RefusingChecker final : public gui::IfEnableChecker {
public:
    bool isEnabled(bool showReason) override
    {
        // Once set it stays set, so a later quiet question cannot hide an earlier loud one.
        bAskedLoudly = bAskedLoudly || showReason;
        ++iAsked;
        return false;
    }
    int iAsked = 0;
    bool bAskedLoudly = false;
};

// A printer's status controller that counts the readings asked of it.
class CountingStatus final : public settings::AbPrnStatControler {
public:
    bool isPrinting() const override { return bPrinting; }
    // Answers true without touching any device, and keeps the target so that a test can check
    // which object the reading was meant for.
    bool refreshStatus(QObject *target) override
    {
        ++iReadings;
        pTarget = target;
        return true;
    }
    std::shared_ptr<settings::AbPropPrnSetup> getSetupProperty() const override
    {
        return nullptr;
    }
    bool bPrinting = false;
    int iReadings = 0;
    QObject *pTarget = nullptr;

protected:
    int _getStatusInktype(int) const override { return 0; }
    int _getStatusColorset(int) const override { return 0; }
};

class MainWindowTest : public MainWindowFixture {
protected:
    MainWindowTest()
    {
        foundation::AppStat::getInstance().setPackageDesc(QStringLiteral("kelp"));
    }
    // Looks in the mapper of the fixture's current window, so the window has to be open first.
    gui::ObservableAction *action(const char *key) const
    {
        return i_pWindow->getActionMapper()->getAction(QString::fromLatin1(key));
    }
    // Puts a counting command in place of the action's own, so firing the action has no real
    // effect. The mapper and the test share the command, which lets the test read its count
    // afterwards.
    std::shared_ptr<CountingCommand> bind(const char *key) const
    {
        auto command = std::make_shared<CountingCommand>();
        i_pWindow->getActionMapper()->setCommand(action(key), command, false);
        return command;
    }
    // The grid cell of a widget in the status strip.
    static AbMainWindow::StripCell cellOf(QWidget *widget)
    {
        // A strip widget does not lie in the grid itself: its parent, the holder, does. That is
        // why the layout is taken from the holder's parent and the holder is the item looked up.
        QWidget *holder = widget->parentWidget();
        auto *grid = qobject_cast<QGridLayout *>(holder->parentWidget()->layout());
        // getItemPosition leaves these untouched for an index the layout does not have, so a
        // holder missing from the grid shows up as cell {-1, -1}.
        int row = -1, column = -1, rowSpan = 0, columnSpan = 0;
        grid->getItemPosition(grid->indexOf(holder), &row, &column, &rowSpan, &columnSpan);
        // Column first, then row: a widget in row 0, column 2 gives {2, 0}. The expected cells in
        // the strip test are written the same way.
        return {column, row};
    }
};

TEST_F(MainWindowTest, OpensWithTheJobListAndOneTabPerPrinterInAscendingOrder)
{
    // Printer 2 is left out on purpose of the numbering check: the numbers are {1, 3}, so printer
    // 3 sits on tab 2, and a tab index cannot be taken for a printer number.
    addPrinter(3, QStringLiteral("010501"));
    for (int n = 1; n <= 3; ++n)
        makeStoredJob(0, key(n), StoredJob{QStringLiteral("Poster %1.ps").arg(n)});
    // The installation's pictures, so the logo shows.
    const QString logoPath = gui::ResourceLoader::getPath(QStringLiteral("TalvorLogo.png"));
    // QFile::copy does not create folders, so the target folder has to exist first. The picture is
    // put in place before open(), where the window looks for its logo.
    QDir().mkpath(QFileInfo(logoPath).path());
    QFile::copy(test::sourcePath(QStringLiteral("install/Image/TalvorLogo.png")), logoPath);
    TalvorMainWindow &window = open();
    auto *logo = window.getComponentMapper().getComponentAs<QLabel>(
        QString::fromLatin1(AbMainWindow::LBL_LOGO));
    ASSERT_NE(logo, nullptr);
    EXPECT_FALSE(logo->pixmap().isNull());

    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.isEnabled());
    QTabWidget *tabs = window.getTabbedPane();
    // Fatal on purpose, since the lines below reach for tabs 1 and 2.
    ASSERT_EQ(tabs->count(), 3);
    EXPECT_EQ(tabs->widget(0), window.getListPanel());
    EXPECT_EQ(tabs->tabText(0), mainLiteral("t000"));
    EXPECT_EQ(tabs->widget(1)->objectName(), QStringLiteral("pl____p01"));
    EXPECT_EQ(tabs->widget(2)->objectName(), QStringLiteral("pl____p03"));
    EXPECT_EQ(window.getPrinterNos(), (QList<int>{1, 3}));
    EXPECT_EQ(tabs->tabText(2), engine::ExecJobPanel::queryTitle(QStringLiteral("Printer 3"), 0));
    // The window is the mediator of the normal mode, and the hot folders start last, once it
    // has been drawn.
    EXPECT_EQ(MainWindowHolder::getInstance().getWindow(), &window);
    EXPECT_EQ(IfMainWindowMediator::getInstance(), &window);
    // Up to 20 turns of at most 50 ms, about a second in all, ending as soon as the start is seen.
    // The check after the loop fails if it never came.
    for (int turn = 0; turn < 20 && i_oHot.iStarted == 0; ++turn)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(i_oHot.iStarted, 1);
    EXPECT_EQ(window.getListTable()->model()->rowCount(), 3);
    EXPECT_EQ(window.getTabler()->getActiveTableModel(), window.getTabler()->getListModel(0));
    EXPECT_FALSE(window.isProgressIndeterminate());
    EXPECT_EQ(window.getProgress(), 0);

    // Choosing a printer's tab makes its executing list the active table.
    tabs->setCurrentIndex(2);
    // The tab index and the model's key differ here: tab 2 belongs to printer 3.
    EXPECT_EQ(window.getTabler()->getActiveTableModel(), window.getTabler()->getExecModel(3));
    // Takes a printer number, not a tab index, and must move both the tab and the active table,
    // just as a click on the tab does.
    window.activatePrinterPanel(1);
    EXPECT_EQ(tabs->currentIndex(), 1);
    EXPECT_EQ(window.getTabler()->getActiveTableModel(), window.getTabler()->getExecModel(1));
    tabs->setCurrentIndex(0);

    window.showInfo(QStringLiteral("Three jobs are listed."));
    // Lets the new message be painted before the picture is taken.
    QApplication::processEvents();
    // A picture as an operator sees it.
    const QImage picture = window.grab().toImage();
    ASSERT_FALSE(picture.isNull());
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(picture.save(folder + QStringLiteral("/MainWindow.png"), "PNG"));
}

// The job list's cycle column counts print runs of the job, while the editor's copies lay the
// picture out several times on the sheet: the two must not read alike.
TEST_F(MainWindowTest, HotFoldersStartOnceRightAfterTheWindowsFirstDrawing)
{
    // Built directly instead of through open(), so that no event has been handled when the next
    // check looks: the first drawing is still to come.
    i_pWindow = std::make_unique<TalvorMainWindow>(QStringLiteral("Talvor"));
    // Made and shown but not drawn yet: no hot folder delivers a file.
    EXPECT_EQ(i_oHot.iStarted, 0);
    for (int turn = 0; turn < 20 && i_oHot.iStarted == 0; ++turn)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    ASSERT_NE(i_pWindow->windowHandle(), nullptr);
    EXPECT_TRUE(i_pWindow->windowHandle()->isExposed());
    EXPECT_EQ(i_oHot.iStarted, 1);
    // Drawn again after being hidden, the window starts nothing more.
    i_pWindow->hide();
    QCoreApplication::processEvents();
    i_pWindow->show();
    // Here all five turns run with no early end, because the loop has nothing to wait for: it
    // gives an unwanted second start time to happen.
    for (int turn = 0; turn < 5; ++turn)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(i_oHot.iStarted, 1);
}

TEST_F(MainWindowTest, TheJobListsPrintCountDoesNotReadAsTheEditorsCopies)
{
    makeStoredJob(0, key(1), StoredJob{QStringLiteral("Poster.ps")});
    TalvorMainWindow &window = open();
    AbJobTableModel *list = window.getTabler()->getListModel(0);
    const int column = list->findColumn(QString::fromLatin1(JobInfo::CYCLE));
    ASSERT_GE(column, 0);
    const QString header = list->headerData(column, Qt::Horizontal).toString();
    // An empty header would pass both comparisons below without proving anything.
    ASSERT_FALSE(header.isEmpty());
    const QString copies = mainLiteral("e050");
    // Every string contains the empty string, so a missing "copies" text would make the contains
    // check below fail for the wrong reason.
    ASSERT_FALSE(copies.isEmpty());
    EXPECT_NE(header.trimmed().toLower(), copies.trimmed().toLower());
    // Stricter than the comparison above: a header that merely includes the editor's word, with
    // more text around it, is refused too.
    EXPECT_FALSE(header.contains(copies, Qt::CaseInsensitive)) << test::str(header);
}

TEST_F(MainWindowTest, ChoosingAPrinterTabReadsItsStatusUnlessItPrints)
{
    // Set by the factory when the window asks for a controller. It does not own the object, so it
    // may be used only while that controller lives.
    CountingStatus *status = nullptr;
    // The factory is shared by the process. The previous one is kept and put back at the end,
    // since this lambda writes to a local of the test.
    const settings::PrnStatControlers::Factory previous =
        settings::PrnStatControlers::getInstance().setFactory(
            [&status](int) -> std::unique_ptr<settings::AbPrnStatControler> {
                auto made = std::make_unique<CountingStatus>();
                status = made.get();
                return made;
            });
    TalvorMainWindow &window = open();
    QTabWidget *tabs = window.getTabbedPane();
    tabs->setCurrentIndex(1);
    // The reading is posted rather than made inside setCurrentIndex, so the count is still to come
    // until the events have run.
    QApplication::processEvents();
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->iReadings, 1) << "posted, then read";
    EXPECT_EQ(status->pTarget, window.getGuidance());
    // Back to the job list first: setting the index a tab widget already has changes nothing, so
    // the second choice of tab 1 would otherwise go unnoticed.
    tabs->setCurrentIndex(0);
    status->bPrinting = true;
    tabs->setCurrentIndex(1);
    // Events are run here as well, so a reading posted by mistake would have been counted before
    // the check.
    QApplication::processEvents();
    EXPECT_EQ(status->iReadings, 1) << "no reading while the printer prints";
    // The window goes before the factory is changed back, so no window made with the counting
    // controllers is left when the old factory returns.
    i_pWindow.reset();
    settings::PrnStatControlers::getInstance().setFactory(previous);
}

TEST_F(MainWindowTest, TitleIsTheProductAndVersionOutsideDocumentMode)
{
    // The flag stands for document mode: false gives the name, two spaces and the version in
    // brackets, true gives the name alone.
    EXPECT_EQ(TalvorMainWindow::queryTitle(QStringLiteral("Kelp"), QStringLiteral("v7.10"), false),
              QStringLiteral("Kelp  [v7.10]"));
    EXPECT_EQ(TalvorMainWindow::queryTitle(QStringLiteral("Kelp"), QStringLiteral("v7.10"), true),
              QStringLiteral("Kelp"));
}

TEST_F(MainWindowTest, StatusStripPlacesOneTwoOrFiveMonitors)
{
    struct Case {
        const char *name;
        bool heap, physical, virt, cpu;
        QList<AbMainWindow::StripCell> monitors;
        AbMainWindow::StripCell button, logo;
    };
    // The disk monitor is there in every case, so no flag means one monitor. With all flags set,
    // five monitors fill two columns from left to right: disk {0, 0}, heap {1, 0}, physical memory
    // {0, 1}, virtual memory {1, 1}, CPU {0, 2}.
    const Case cases[] = {
        {"DiskOnlyWithButtonAndLogoInItsRow", false, false, false, false, {{0, 0}}, {2, 0}, {3, 0}},
        {"DiskAndOneMonitorSideBySide", false, false, true, false, {{0, 0}, {1, 0}}, {2, 0}, {3, 0}},
        {"FiveMonitorsInTwoColumnsLogoRightButtonBelow", true, true, true, true,
         {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 2}}, {2, 1}, {2, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        foundation::AppStat &state = foundation::AppStat::getInstance();
        // The flags are set before open(), because the window decides which monitors to make while
        // it is being built.
        state.setDispHeapStatus(c.heap);
        state.setDispPhysicalMemoryStatus(c.physical);
        state.setDispVirtualMemoryStatus(c.virt);
        state.setDispCpuStatus(c.cpu);
        TalvorMainWindow &window = open();
        QList<AbMonitorStatPanel *> shown;
        // The order of this list is the order of the expected cells, and panels that were not made
        // drop out. In the second case disk and virtual memory remain, so virtual memory is
        // compared with {1, 0}.
        for (AbMonitorStatPanel *panel :
             {window.getDiskStatPanel(), window.getHeapStatPanel(),
              window.getPhysicalMemoryStatPanel(), window.getVirtualMemoryStatPanel(),
              window.getCpuStatPanel()})
            if (panel)
                shown << panel;
        EXPECT_EQ(window.getHeapStatPanel() != nullptr, c.heap);
        EXPECT_EQ(window.getCpuStatPanel() != nullptr, c.cpu);
        // Fatal because the loop below uses the same index for both lists.
        ASSERT_EQ(shown.size(), c.monitors.size());
        for (int i = 0; i < shown.size(); ++i)
            EXPECT_EQ(cellOf(shown[i]), c.monitors[i]) << i;
        // The button is checked twice: where it really lies in the grid, and what the rule answers
        // for the number of monitors. Both must give the same cell.
        EXPECT_EQ(cellOf(window.getEmergencyButton()), c.button);
        EXPECT_EQ(AbMainWindow::queryEmergencyCell(static_cast<int>(shown.size())), c.button);
        EXPECT_EQ(AbMainWindow::queryLogoCell(static_cast<int>(shown.size())), c.logo);
        // Ends this case's window, so that the next one is built afresh from its own flags.
        i_pWindow.reset();
    }
}

TEST_F(MainWindowTest, MenusHoldTheirItemsInOrderWithTheConditionalOnes)
{
    const std::shared_ptr<settings::AbPropModel> table = i_oModels.getModelProperty(1);
    ASSERT_NE(table, nullptr);
    // Whether jobs can be backed up is a setting, so it is read rather than assumed, and the
    // expected lists below grow by the restore and backup items when it is on.
    const bool backup = settings::PropDebug::getInstance().isJobBackuppable();
    for (const bool powerOff : {false, true}) {
        SCOPED_TRACE(powerOff);
        // The printer's properties are set before open(), as the menus are built along with the
        // window. Composition is off in both rounds, so no expected list has a composite item.
        table->set(QString::fromLatin1(settings::AbPropModel::KEY_F_AUTO_POWER_OFF), powerOff);
        table->set(QString::fromLatin1(settings::AbPropModel::KEY_F_COMPOSITION), false);
        TalvorMainWindow &window = open();
        QMenuBar *bar = window.menuBar();
        QStringList titles;
        for (const QAction *menu : bar->actions())
            titles << menuText(menu);
        EXPECT_EQ(titles, (QStringList{mainLiteral("o100"), mainLiteral("o123"), mainLiteral("o132"),
                                       mainLiteral("o133")}));
        const auto menu = [&](const char *key) {
            return window.getMenus()->getMenuBarMap().getComponentAs<QMenu>(QString::fromLatin1(key));
        };
        EXPECT_TRUE(menu(MainActs::ACT_FILE)->isEnabled());
        EXPECT_TRUE(menu(MainActs::ACT_EDIT)->isEnabled());
        EXPECT_TRUE(menu(MainActs::ACT_JOB)->isEnabled());
        // Compared by text, unlike the other menus, so the separator between the two items is part
        // of the check.
        EXPECT_EQ(menuEntries(menu(MainWindowActions::ACT_SETTINGS)),
                  (QStringList{mainLiteral("o128"), QStringLiteral("-"), mainLiteral("o136")}));
        QStringList file{MainActs::ACT_OPEN};
        if (backup)
            file << MainActs::ACT_RESTORE;
        file << MainActs::ACT_EXIT;
        EXPECT_EQ(menuItemKeys(menu(MainActs::ACT_FILE)), file);
        // The same actions stand in another order than in the list popup below: here ungroup
        // follows the two deletes and backup comes after stop, while the popup has ungroup after
        // the editor and backup before the deletes.
        QStringList job{MainActs::ACT_PROP,    MainActs::ACT_EDITOR,  MainActs::ACT_RIPNPRN, MainActs::ACT_RIP_PRN,
                        MainActs::ACT_RIP,     MainActs::ACT_PRN,     MainActs::ACT_DUP,     MainActs::ACT_DELRIP,
                        MainActs::ACT_DELALL,  MainActs::ACT_UNGROUP, MainActs::ACT_STOP};
        if (backup)
            job << MainActs::ACT_BACKUP;
        if (powerOff)
            job << MainActs::ACT_POWEROFF;
        EXPECT_EQ(menuItemKeys(menu(MainActs::ACT_JOB)), job);
        QStringList list{MainActs::ACT_PROP, MainActs::ACT_EDITOR, MainActs::ACT_UNGROUP, MainActs::ACT_RIPNPRN,
                         MainActs::ACT_RIP_PRN, MainActs::ACT_RIP, MainActs::ACT_PRN, MainActs::ACT_DUP};
        if (backup)
            list << MainActs::ACT_BACKUP;
        list << MainActs::ACT_DELRIP << MainActs::ACT_DELALL << MainActs::ACT_SELALL << MainActs::ACT_UNSELALL;
        EXPECT_EQ(menuItemKeys(window.getListPopup()), list);
        // Power off depends on the printer and appears here and in the job menu, but not in the
        // job list's popup.
        QStringList exec{MainActs::ACT_PROP, MainActs::ACT_STOP, MainActs::ACT_SELALL, MainActs::ACT_UNSELALL};
        if (powerOff)
            exec << MainActs::ACT_POWEROFF;
        EXPECT_EQ(menuItemKeys(window.getExecPopup()), exec);
        // Every item shows its action's own text, never a key.
        for (const QAction *item : window.getListPopup()->actions())
            EXPECT_FALSE(item->text().startsWith(QStringLiteral("ac"))) << item->text().toStdString();
        i_pWindow.reset();
    }
}

TEST_F(MainWindowTest, ActionsCarryTheirCheckersInTableOrder)
{
    TalvorMainWindow &window = open();
    // Only the first four keys are compared, so actions added further down do not disturb this
    // check.
    EXPECT_EQ(window.getActions()->getActionKeys().mid(0, 4),
              (QStringList{MainWindowActions::ACT_SETTINGS, MainWindowActions::ACT_OPTION,
                           MainWindowActions::ACT_VERSION, MainActs::ACT_FILE}));
    // A static query that needs no window. The counts pin the table: a checker added to or taken
    // from one of these actions has to be matched here.
    EXPECT_EQ(AbMainWindowActions::queryEnableCheckers(QString::fromLatin1(MainActs::ACT_EDITOR)).size(), 6);
    EXPECT_EQ(AbMainWindowActions::queryEnableCheckers(QString::fromLatin1(MainActs::ACT_COMPOSITE)).size(), 8);
    EXPECT_TRUE(AbMainWindowActions::queryEnableCheckers(QString::fromLatin1(MainActs::ACT_FILE)).isEmpty());
    // No checkers of its own, which is why select all and clear can still run when no job is
    // selected.
    EXPECT_TRUE(AbMainWindowActions::queryEnableCheckers(QString::fromLatin1(MainActs::ACT_SELALL)).isEmpty());
}

TEST_F(MainWindowTest, PopupItemsAreGreyedByTheirCheckersQuietlyWhenTheyOpen)
{
    makeStoredJob(0, key(1));
    TalvorMainWindow &window = open();
    QMenu *popup = window.getListPopup();
    // Emits aboutToShow by hand, because the items are greyed in answer to that signal. The popup
    // never has to open, which would block on a real screen.
    const auto enabledKeys = [popup] {
        emit popup->aboutToShow();
        QStringList keys;
        for (QAction *item : popup->actions())
            if (item->isEnabled())
                keys << gui::MenuItemFactory::getBoundAction(item)->objectName();
        return keys;
    };
    // Nothing selected: only the selection items can run.
    EXPECT_EQ(enabledKeys(), (QStringList{MainActs::ACT_SELALL, MainActs::ACT_UNSELALL}));

    // A checker of its own greys select all, asked quietly; fired, it is asked aloud.
    RefusingChecker refusing;
    // The action keeps a pointer to this local, so the checker is taken off again at the end of
    // the test, before it goes out of scope while the window lives on.
    action(MainActs::ACT_SELALL)->addEnableChecker(&refusing);
    EXPECT_EQ(enabledKeys(), QStringList{MainActs::ACT_UNSELALL});
    EXPECT_GT(refusing.iAsked, 0);
    EXPECT_FALSE(refusing.bAskedLoudly);
    // With the counting command in place, a refusal can be seen as zero runs, and the real select
    // all stays out of the test.
    const std::shared_ptr<CountingCommand> command = bind(MainActs::ACT_SELALL);
    action(MainActs::ACT_SELALL)->trigger();
    EXPECT_TRUE(refusing.bAskedLoudly);
    EXPECT_EQ(command->iRuns, 0);
    action(MainActs::ACT_SELALL)->removeEnableChecker(&refusing);
}

TEST_F(MainWindowTest, BarMenusOfferWhatTheSelectionAllowsAsThePopupDoes)
{
    makeStoredJob(0, key(1));
    TalvorMainWindow &window = open();
    const auto barMenu = [&](const char *key) {
        return window.getMenus()->getMenuBarMap().getComponentAs<QMenu>(QString::fromLatin1(key));
    };
    // Items without a bound action, such as separators, are passed over, and the menu is told it
    // is about to show so that its items are judged against the present selection.
    const auto enabledKeys = [](QMenu *menu) {
        emit menu->aboutToShow();
        QStringList keys;
        for (QAction *item : menu->actions())
            if (QAction *bound = gui::MenuItemFactory::getBoundAction(item); bound && item->isEnabled())
                keys << bound->objectName();
        return keys;
    };
    // The bar's items the job list popup offers too, as the popup shows them.
    const auto fromPopup = [&](QMenu *bar) {
        // Walks the bar menu's keys and keeps those the popup offers, so the result has the bar's
        // order. The two menus are arranged differently, and comparing their lists directly would
        // fail on order alone.
        const QStringList offered = enabledKeys(window.getListPopup());
        QStringList keys;
        for (const QString &key : menuItemKeys(bar))
            if (offered.contains(key))
                keys << key;
        return keys;
    };
    QMenu *edit = barMenu(MainActs::ACT_EDIT);
    QMenu *job = barMenu(MainActs::ACT_JOB);
    ASSERT_NE(edit, nullptr);
    ASSERT_NE(job, nullptr);

    // Nothing selected: the job menu opens with every operation grey.
    EXPECT_TRUE(job->isEnabled());
    EXPECT_TRUE(edit->isEnabled());
    EXPECT_EQ(enabledKeys(job), QStringList{});
    EXPECT_EQ(enabledKeys(edit), (QStringList{MainActs::ACT_SELALL, MainActs::ACT_UNSELALL}));

    // One standing job selected: the job menu offers what the popup offers.
    QItemSelectionModel *selection = window.getTabler()->getActiveTable();
    ASSERT_NE(selection, nullptr);
    // Rows widens the one index to its whole row, as a click in the job list does.
    selection->select(window.getTabler()->getListModel(0)->index(0, 0),
                      QItemSelectionModel::Select | QItemSelectionModel::Rows);
    const QStringList offered = enabledKeys(job);
    // Named outright, because the comparison with the popup would also hold if both menus wrongly
    // offered nothing.
    EXPECT_TRUE(offered.contains(QString::fromLatin1(MainActs::ACT_RIP_PRN)))
        << test::str(offered.join(u' '));
    EXPECT_TRUE(offered.contains(QString::fromLatin1(MainActs::ACT_DELALL)));
    EXPECT_EQ(offered, fromPopup(job));
    EXPECT_EQ(enabledKeys(edit), fromPopup(edit));

    // Cleared again, the job menu goes grey with the popup.
    selection->clearSelection();
    EXPECT_EQ(enabledKeys(job), QStringList{});
}

TEST_F(MainWindowTest, ActionsRunOneAtATimeAndPauseWithoutBlocking)
{
    TalvorMainWindow &window = open();
    // All three actions get counting commands. Exit needs one too, as closing the window runs it,
    // and the real command would end more than this test.
    const std::shared_ptr<CountingCommand> selectAll = bind(MainActs::ACT_SELALL);
    const std::shared_ptr<CountingCommand> clear = bind(MainActs::ACT_UNSELALL);
    const std::shared_ptr<CountingCommand> exit = bind(MainActs::ACT_EXIT);
    // A second action while the first runs is dropped, and so is the close of the window.
    selectAll->fnInside = [&] {
        action(MainActs::ACT_UNSELALL)->trigger();
        window.close();
    };
    // trigger() runs the command before it returns, so the counts can be read at once. Both
    // attempts made from inside it have come and gone by then.
    action(MainActs::ACT_SELALL)->trigger();
    EXPECT_EQ(selectAll->iRuns, 1);
    EXPECT_EQ(clear->iRuns, 0);
    EXPECT_EQ(exit->iRuns, 0);
    EXPECT_TRUE(window.isVisible());
    // The pause keeps the mark and the input lock, and the event loop goes on meanwhile.
    EXPECT_TRUE(window.getActions()->isExecuting());
    EXPECT_TRUE(window.isInputHeld());
    // Dropped, not put off: the count is still 1, not 2, after the later trigger.
    action(MainActs::ACT_UNSELALL)->trigger();
    EXPECT_EQ(clear->iRuns, 0);
    // Waits out the pause; after it the mark and the input lock must both be gone.
    settle();
    EXPECT_FALSE(window.getActions()->isExecuting());
    EXPECT_FALSE(window.isInputHeld());
    action(MainActs::ACT_UNSELALL)->trigger();
    EXPECT_EQ(clear->iRuns, 1);
    settle();
    // Closing the window is the exit command; the window stays until that command ends it.
    window.close();
    EXPECT_EQ(exit->iRuns, 1);
    // The counting command does not end the window, which shows that close() alone does not
    // either.
    EXPECT_TRUE(window.isVisible());
    settle();
}

TEST_F(MainWindowTest, EmergencyStopHoldsInputWithoutBlockingTheEventLoop)
{
    TalvorMainWindow &window = open();
    // The click is handled at once, so the input lock can be checked on the next line, before any
    // pause has run out.
    window.getEmergencyButton()->click();
    EXPECT_TRUE(window.isInputHeld());
    EXPECT_FALSE(window.getActions()->isExecuting()) << "the button is no action";
    settle();
    EXPECT_FALSE(window.isInputHeld());
}

TEST_F(MainWindowTest, MethodSelectorOffersWhatThePrintersCanDoAndRemembersTheChoice)
{
    const std::shared_ptr<settings::AbPropModel> table = i_oModels.getModelProperty(1);
    // Set before open(), since the selector is filled from what the printers can do. Without
    // separation the offer is methods 0 and 3.
    table->set(QString::fromLatin1(settings::AbPropModel::KEY_F_SEPARATION), false);
    TalvorMainWindow &window = open();
    AbJobListPanel *panel = window.getListPanel();
    EXPECT_EQ(panel->getOfferedMethods(), (QList<int>{0, 3}));
    auto *combo = panel->getComponentMapper().getComponentAs<gui::StoppableComboBox>(
        QString::fromLatin1(AbJobListPanel::CMB_MTHD));
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->itemText(1), foundation::MethodLiteral::getMethodName(3));
    // Index 1 is the second entry offered, which is method 3: positions in the box and method
    // numbers part ways as soon as a method is left out.
    combo->setCurrentIndex(1);
    EXPECT_EQ(window.getMethod(), 3);
    // The choice reaches the settings as soon as it is made, without waiting for the window to
    // close.
    EXPECT_EQ(settings::PropAppValue::getInstance().getInteger(QStringLiteral("Method")), 3);
    EXPECT_EQ(window.getListTable()->model(), window.getTabler()->getListModel(3));
    EXPECT_EQ(AbJobListPanel::queryRowHeight(50), 162);
}

// A start finds the list it left open and writes nothing for it; a change is written once.
TEST_F(MainWindowTest, TheMethodChoiceIsWrittenWhenItChangesAndNotWhenAStartFindsIt)
{
    const std::shared_ptr<settings::AbPropModel> table = i_oModels.getModelProperty(1);
    table->set(QString::fromLatin1(settings::AbPropModel::KEY_F_SEPARATION), false);
    // Uses the file's inode number as a sign of writing: a save that replaces the file gives it a
    // new one, so an unchanged number means no such save took place. A file that cannot be read by
    // stat gives 0.
    const auto fileIdentity = [] {
        struct stat status {};
        const QString path = settings::PropAppValue::getInstance().getPath();
        return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_ino : 0;
    };
    TalvorMainWindow &window = open();
    auto *combo = window.getListPanel()->getComponentMapper().getComponentAs<gui::StoppableComboBox>(
        QString::fromLatin1(AbJobListPanel::CMB_MTHD));
    ASSERT_NE(combo, nullptr);
    combo->setCurrentIndex(1);
    ASSERT_EQ(window.getMethod(), 3);
    const ino_t chosen = fileIdentity();
    // Without this, a missing file would give 0 both times and the last comparison would pass for
    // nothing.
    ASSERT_NE(chosen, ino_t(0));
    // Read back from the file, as the next start reads it.
    settings::PropAppValue::disposeInstance();
    EXPECT_EQ(settings::PropAppValue::getInstance().getInteger(QStringLiteral("Method")), 3);

    // The first window is gone before the second opens, as at a real restart.
    i_pWindow.reset();
    TalvorMainWindow &again = open();
    EXPECT_EQ(again.getMethod(), 3);
    EXPECT_EQ(fileIdentity(), chosen) << "the start wrote the choice it found";
}

TEST_F(MainWindowTest, SettingsAreStoredOnRequestAndAnOldFileIsUpgraded)
{
    // A file of version 1.00: the executing list's divider follows the stored width.
    settings::PropMainWindow::disposeInstance();
    {
        // This instance is made just to learn the path. It is disposed of before the file is
        // written, so that the window's instance reads the new content and not values loaded
        // earlier.
        QFile file(settings::PropMainWindow::getInstance().getPath());
        settings::PropMainWindow::disposeInstance();
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("#Main window setting\r\n_VERSION=1.00\r\nWidth=1200\r\nHeight=800\r\n"
                   "ExecListSplitH=100\r\n");
    }
    TalvorMainWindow &window = open();
    // The file said 100, so finding 870 shows that the value was recalculated for the stored width
    // of 1200 and not taken over as it stood.
    EXPECT_EQ(settings::PropMainWindow::getInstance().getInteger(QStringLiteral("ExecListSplitH")),
              870);
    EXPECT_EQ(window.width(), 1200);
    // Differs from the stored 1200 by 800, so the values read back below can come only from the
    // store request.
    window.resize(1000, 700);
    // The exit command stores them through the mediator.
    IfMainWindowMediator::getInstance()->updateProperty();
    // Drops the values held in memory, so the checks that follow read what really reached the
    // file.
    settings::PropMainWindow::disposeInstance();
    const settings::PropMainWindow &stored = settings::PropMainWindow::getInstance();
    EXPECT_EQ(stored.getInteger(QStringLiteral("Width")), 1000);
    EXPECT_EQ(stored.getInteger(QStringLiteral("Height")), 700);
    // The old file had no line for this one, so its value was supplied rather than read.
    EXPECT_EQ(stored.getInteger(QStringLiteral("JobListRowH")), 10);
    // The exact position depends on the layout, so the test asks only for a real one.
    EXPECT_GT(stored.getInteger(QStringLiteral("SplitV")), 0);
}

} // namespace
} // namespace kelp::shell::shelltest
