// The conditions tab of the job editor window on the sample profile database: which lower tabs
// each model and print method gets, the device-profile table, the print mode rows, the AM
// screen tab, and pictures of the tab sets.
#include "PrintConditionTestSupport.h"

#include "printcondition/AbProfileTableModel.h"
#include "printcondition/PrintConditionWiring.h"
#include "printcondition/ui/AbProfileTabler.h"
#include "printcondition/ui/ApConditionsPanel.h"
#include "printcondition/ui/ClConditionsPanel.h"
#include "printcondition/ui/ClPrintModePanel.h"
#include "printcondition/ui/DeviceProfilePanel.h"
#include "printcondition/ui/RpConditionsPanel.h"

#include "editor/EditorTabFactory.h"

#include "gui/ComponentEvent.h"

#include "foundation/logging/LiteralLocalizer.h"

#include "gui/ui/AbLengthSpinnerEx.h"
#include "gui/ui/AbLengthSpinnerExPanel.h"
#include "gui/LengthUnit.h"
#include "gui/ui/ListPane.h"
#include "gui/ui/NumberSpinner.h"
#include "gui/ui/StoppableCheckBox.h"
#include "gui/ui/StoppableComboBox.h"
#include "gui/ui/StoppableList.h"
#include "gui/ui/StoppableRadioButton.h"

#include "settings/AbDeviceProfileControler.h"
#include "settings/ClProfileControler.h"
#include "settings/DeviceProfile.h"
#include "settings/SpProfileControler.h"

#include "foundation/lang/JavaDateFormat.h"

#include <QtCore/QItemSelectionModel>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionComboBox>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableView>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace kelp::printcondition {
namespace {

using conditiontest::ConditionFixture;

// Full-colour and separation profiles of model 0105/01 (inner code 00) and 0501/01.
const QString kRollColor = QStringLiteral("01050100_Full_Banner_1440x1440_v2");
const QString kRollSep = QStringLiteral("01050100_Sep_Glossyvinyl_720x720_v2");
const QString kUvColor = QStringLiteral("05010100_Full_Acrylicboard_1440x1440_v3_GB_Sp");
const QString kUvSep = QStringLiteral("05010100_Sep_Glossyvinyl_720x720_v2");

// Told of a profile change after every other colleague: records the document as it was then.
class LastColleague final : public editor::IfDeviceProfileRelatedColleague {
public:
    // Keeps a reference, not a copy, so the document passed in must outlive the colleague.
    explicit LastColleague(jobmodel::XmlPrint &print) : i_oPrint(print) {}
    // Copies the values at the moment of the call. Read after the selection has finished, the
    // document would look the same whatever the order of the colleagues, so the copies are what
    // proves that the defaults were already in place.
    void forceDeviceProfileChanged() override
    {
        sProfile = i_oPrint.getDeviceProfileName();
        // An unset pass or direction is recorded as -99, which keeps it apart from 0 and from -1,
        // the value other settings of the document use for the panel's own choice.
        iPass = i_oPrint.getPass().value_or(-99);
        iDirection = i_oPrint.getDirection().value_or(-99);
    }
    jobmodel::XmlPrint &i_oPrint;
    QString sProfile;
    int iPass = -99;
    int iDirection = -99;
};

// Each test prepares the fixture's document with usePrinter, opens a panel on it, drives the
// widgets and then reads the document back. The panel works on the fixture's own document, so a
// change made through a widget is visible in i_oPrint at once and a change made in i_oPrint shows
// after forceDisp.
class ConditionsPanelTest : public ConditionFixture {
protected:
    // Builds the panel for a print method: 0 is colour, 1 application separation, and any other
    // value RIP separation. The caller owns the result. The printer and profile must be set with
    // usePrinter beforehand, because the tabs and the table depend on them.
    std::unique_ptr<AbConditionsPanel> open(int method)
    {
        std::unique_ptr<AbConditionsPanel> panel;
        if (method == 0)
            panel = std::make_unique<ClConditionsPanel>(nullptr, QStringLiteral("pl___t202"));
        else if (method == 1)
            panel = std::make_unique<ApConditionsPanel>(nullptr, QStringLiteral("pl___t202"));
        else
            panel = std::make_unique<RpConditionsPanel>(nullptr, QStringLiteral("pl___t202"));
        panel->resize(900, 700);
        // The target goes in before the display call, which fills the widgets from it. The panel
        // gets the address of the fixture's document, so the panel has to be gone before the
        // fixture is.
        panel->forceSetTarget(&i_oPrint);
        panel->forceDisp();
        return panel;
    }
    // Returns the object names in tab order, so comparing the list checks the order of the tabs as
    // well as which ones exist.
    static QStringList lowerTabs(const AbConditionsPanel &panel)
    {
        QStringList keys;
        for (int i = 0; i < panel.getBottomPane()->count(); ++i)
            keys << panel.getBottomPane()->widget(i)->objectName();
        return keys;
    }
    // Searches the whole widget tree below the panel for an object with both this name and this
    // type. The result is null when there is none, so a test that changes a key or a widget type
    // should assert the pointer before using it.
    template <class T> static T *child(QWidget &panel, const QString &key)
    {
        return panel.findChild<T *>(key);
    }
    // Lists the profile names in the order the table shows them, which makes it usable for checks
    // of filtering and of sorting. Row 0 holds the filters and has no profile, so the loop starts
    // at 1; a table with no matching profile gives an empty list.
    QStringList displayedProfiles(const AbConditionsPanel &panel) const
    {
        QStringList names;
        const AbProfileTableModel *model = panel.getTabler()->getModel();
        for (int row = 1; row < model->getRowCount(); ++row)
            names << model->getProfile(row)->getName();
        return names;
    }
};

TEST_F(ConditionsPanelTest, LowerTabsFollowModelAndMethod)
{
    struct Case {
        const char *name;
        const char *model;
        int method;
        QString profile;
        QStringList tabs;
    };
    // The cases differ in two independent ways: model 010501 adds pl___p400 at the end and 050101
    // does not, while method 2 inserts pl___t207 after pl___p407. With both, pl___t207 comes third
    // and pl___p400 last.
    const Case cases[] = {
        {"adjustable model, colour", "010501", 0, kRollColor,
         {"pl___p000", "pl___p407", "pl___p400"}},
        {"adjustable model, application separation", "010501", 1, kRollSep,
         {"pl___p000", "pl___p407", "pl___p400"}},
        {"adjustable model, RIP separation: AM screen before device adjustment", "010501", 2,
         kRollSep, {"pl___p000", "pl___p407", "pl___t207", "pl___p400"}},
        {"no device-adjust keys, colour", "050101", 0, kUvColor, {"pl___p000", "pl___p407"}},
        {"no device-adjust keys, RIP separation", "050101", 2, kUvSep,
         {"pl___p000", "pl___p407", "pl___t207"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The model is switched before the panel is built, and each round builds a new panel, so
        // no tab of the previous case can remain.
        usePrinter(QLatin1String(c.model), c.method, c.profile);
        auto panel = open(c.method);
        EXPECT_EQ(lowerTabs(*panel), c.tabs);
        EXPECT_EQ(panel->getTopPane()->count(), 1);
        // A title containing "Undefined" is how a text key without an entry shows up.
        EXPECT_FALSE(panel->getBottomPane()->tabText(0).contains(QLatin1String("Undefined")));
    }
}

TEST_F(ConditionsPanelTest, TheStartUpWiringMakesTheTabOfEachMethod)
{
    // The factory is asked for the panels by name, so the names in the loop must match the
    // registered strings exactly. A renamed class needs its string changed here and in the wiring.
    PrintConditionWiring::install();
    for (const char *name : {"ClConditionsPanel", "ApConditionsPanel", "RpConditionsPanel"})
        EXPECT_TRUE(editor::EditorTabFactory::isRegistered(QLatin1String(name))) << name;
}

TEST_F(ConditionsPanelTest, ProfileTableShowsTheJobsProfileAndChoosingAnotherAppliesItsDefaults)
{
    usePrinter(QStringLiteral("010501"), 0, kRollColor);
    auto panel = open(0);
    // Only the job's ink set, media and version, at every resolution.
    EXPECT_EQ(displayedProfiles(*panel),
              QStringList({kRollColor, QStringLiteral("01050100_Full_Banner_1440x720_v2")}));
    // The job's profile is the first of the two listed, which puts it in row 1, just below the
    // filter row.
    QTableView *table = panel->getProfilePanel()->getTable();
    EXPECT_EQ(table->selectionModel()->selectedRows().value(0).row(), 1);
    // Selecting the filter row moves the selection back to the job's profile.
    table->selectRow(0);
    // Row 0 can be clicked but is not a profile. Both the selection and the document have to come
    // out unchanged, otherwise a click on a filter would alter the job.
    EXPECT_EQ(table->selectionModel()->selectedRows().value(0).row(), 1);
    EXPECT_EQ(i_oPrint.getDeviceProfileName(), kRollColor);

    // The no-filter item in every filter cell lists every installed profile of the printer.
    AbProfileTableModel *model = panel->getTabler()->getModel();
    // The first four columns carry filters. The fifth, index 4, shows the other conditions of a
    // profile and is left out.
    for (const QString &key : model->getKeys().mid(0, 4)) {
        gui::StoppableComboBox combo;
        // The combo box takes the place of the cell's editor. The tabler is given no column
        // number, so the object name, set to the column's key, is what ties the box to its filter.
        combo.setObjectName(key);
        combo.addItems(panel->getTabler()->getComboBoxItems(&combo, QString()));
        combo.setCurrentIndex(0);
        EXPECT_EQ(combo.currentText(), model->getAllName());
        // Calls the tabler directly with the event that picking an item would send, which spares
        // the test from opening a cell editor.
        panel->getTabler()->update(&combo, gui::ComponentEvent::of(gui::ComponentEvent::Type::ItemSelected));
    }
    // Lets queued events run before the rows are read.
    QCoreApplication::processEvents();
    const auto controler = editor::EditorControler::getInstance().getClProfileControler();
    // With all four filters open, the number of rows must equal the number of keys the profile
    // controller holds, so the check does not depend on how many profiles the sample database has.
    EXPECT_EQ(displayedProfiles(*panel).size(), controler->getKeyIterator().size());

    // Clicking the same header twice gives the reverse order.
    panel->getProfilePanel()->_processTableHeaderClicked(0);
    QStringList first = displayedProfiles(*panel);
    panel->getProfilePanel()->_processTableHeaderClicked(0);
    // Collects the first column from bottom to top by prepending. If the first click gave A, A, B,
    // the second gives B, A, A, which reads as A, A, B again here and can be compared directly.
    QStringList second;
    for (int row = 1; row < model->getRowCount(); ++row)
        second.prepend(model->getValueAt(row, 0).toString());
    // The comparison uses ink set texts instead of profile names, because several profiles share
    // an ink set and their order among themselves is not what this check is about.
    QStringList firstTexts;
    for (const QString &name : first)
        firstTexts << controler->getProfileInfo(name)->getInksetName();
    EXPECT_EQ(second, firstTexts);

    // Choosing another profile: the print mode tab applies its defaults before anyone after
    // it (the job editor) is told.
    LastColleague last(i_oPrint);
    // Added after the panel has been opened, so it stands behind the colleagues the panel
    // registered for itself. Registering it earlier would make the recorded values say nothing
    // about the order.
    panel->_addDeviceProfileRelatedColleague(&last);
    const QString other = QStringLiteral("01050100_Full_Backlitfilm_720x1440_v3_GB");
    // The row is looked up because the sorting above decides where the profile stands. This
    // profile is for another media than the job's, so it is in the table just because the filters
    // were opened before.
    const int row = model->getProfileIndex(other);
    ASSERT_GT(row, 0);
    table->selectRow(row);
    EXPECT_EQ(i_oPrint.getDeviceProfileName(), other);
    const auto profile = controler->getProfileInfo(other);
    EXPECT_EQ(last.sProfile, other);
    // Compares what the colleague saw during the notification, not what the document holds now. A
    // default applied after the colleague was told would leave the old pass or direction in these
    // fields.
    EXPECT_EQ(last.iPass, profile->getDefaultPass());
    EXPECT_EQ(last.iDirection, profile->getDefaultDirection());
    // The colleague is declared after the panel and is therefore destroyed first. Taking it off
    // the list here keeps the panel from holding a pointer to a dead object.
    panel->_removeDeviceProfileRelatedColleague(&last);
}

// Another ink set chosen in the filter row: the filters left from the job's profile that no
// profile of that set passes (its version here) let go, so the table is never empty; the
// titles keep their font and the columns widen to the new filter texts.
TEST_F(ConditionsPanelTest, ChoosingAnotherInkSetLetsGoOfFiltersItsProfilesDoNotPass)
{
    usePrinter(QStringLiteral("040202"), 0, QStringLiteral("04020200_Full_Glossyvinyl_600x1200_v2"));
    auto panel = open(0);
    // Shown and laid out here because the column widths are measured further down.
    panel->show();
    QCoreApplication::processEvents();
    AbProfileTableModel *model = panel->getTabler()->getModel();
    const QStringList keys = model->getKeys();
    // Fixes the starting point: the job's own filters let exactly one profile through, so the
    // different single row found later must come from the new filter.
    ASSERT_EQ(displayedProfiles(*panel),
              QStringList{QStringLiteral("04020200_Full_Glossyvinyl_600x1200_v2")});
    const QString white = QStringLiteral("UV-LH 4 colors + White");
    gui::StoppableComboBox combo;
    combo.setObjectName(keys.at(0));
    combo.addItems(panel->getTabler()->getComboBoxItems(&combo, QString()));
    // Asserted because a missing text gives index -1, which would clear the combo box's selection
    // instead of choosing an ink set.
    ASSERT_GE(combo.findText(white), 0) << combo.count();
    combo.setCurrentIndex(combo.findText(white));
    panel->getTabler()->update(&combo, gui::ComponentEvent::of(gui::ComponentEvent::Type::ItemSelected));
    QCoreApplication::processEvents();
    // The set's profile on the job's media shows; the version filter is all, the media kept.
    EXPECT_EQ(displayedProfiles(*panel),
              QStringList{QStringLiteral("04020200_Full_Glossyvinyl_600x600_v3_GB_Sp")});
    // Row 0 holds the filter values themselves: column 0 the ink set, column 1 the media and
    // column 3 the version. The version must have changed from the job's v2 to the no-filter text,
    // since the profile found is a v3 one.
    EXPECT_EQ(model->getValueAt(0, 0).toString(), white);
    EXPECT_EQ(model->getValueAt(0, 1).toString(), QStringLiteral("Glossy vinyl"));
    EXPECT_EQ(model->getValueAt(0, 3).toString(), model->getAllName());
    QTableView *table = panel->getProfilePanel()->getTable();
    // Qt can draw the header of a selected column differently, commonly in bold. With highlighting
    // off, selecting a row leaves the titles as they were.
    EXPECT_FALSE(table->horizontalHeader()->highlightSections());
    // The ink set column shows its whole filter text.
    EXPECT_GT(table->columnWidth(0),
              table->fontMetrics().horizontalAdvance(QStringLiteral(">> %1 <<").arg(white)));

    // Chosen, the profile's pass in its row's other conditions is the one the Pass list shows.
    table->selectRow(1);
    QCoreApplication::processEvents();
    ASSERT_EQ(i_oPrint.getDeviceProfileName(),
              QStringLiteral("04020200_Full_Glossyvinyl_600x600_v3_GB_Sp"));
    auto *pass = child<gui::StoppableComboBox>(*panel, QStringLiteral("lt601____"));
    ASSERT_NE(pass, nullptr);
    // Reads the pass from the visible text, which works for a plain number. A row with a suffix,
    // such as "8 (...)", would convert to 0 and fail the comparison.
    EXPECT_EQ(i_oPrint.getPass(), std::optional<int>(pass->currentText().toInt()));
    // The cell text must begin with the translated pass label, a colon and the number. Just the
    // start is compared, as further conditions may follow.
    EXPECT_TRUE(model->getValueAt(1, 4).toString().startsWith(
        foundation::LiteralLocalizer::getString(QStringLiteral("p001")) + QLatin1Char(':')
        + pass->currentText()))
        << test::str(model->getValueAt(1, 4).toString()) << " / " << test::str(pass->currentText());
}

TEST_F(ConditionsPanelTest, StoredColumnWidthsShareTheTableUnlessTheySumToNothing)
{
    // The panel is measured here without being shown, so the checks compare the columns with each
    // other and not with the width of the table.
    usePrinter(QStringLiteral("010501"), 0, kRollColor);
    struct Case {
        const char *name;
        QList<int> widths;
    };
    // Five zeros have no ratio to share by and dividing by their sum is impossible, so the panel
    // must fall back to its own widths. The second row sums to 9, giving column 2 twice and column
    // 4 four times the share of column 0.
    const Case cases[] = {{"widths summing to 0 are ignored", {0, 0, 0, 0, 0}},
                          {"widths share the table by their ratio", {1, 1, 2, 1, 4}}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        settings::PropEditorWindow &window = settings::PropEditorWindow::getInstance();
        // The index is padded to two digits, so the keys run from PrintClTableW00 to
        // PrintClTableW04. They are set before the panel is opened, so that the widths are there
        // when it sets up its table.
        for (int i = 0; i < c.widths.size(); ++i)
            window.set(QStringLiteral("PrintClTableW%1").arg(i, 2, 10, QLatin1Char('0')), c.widths.at(i));
        auto panel = open(0);
        QHeaderView *header = panel->getProfilePanel()->getTable()->horizontalHeader();
        if (c.widths.at(0) == 0) {
            // Checks the first four columns for equal width. The last column is not compared, and
            // the check after the loop rules out that they are equal because all are 0.
            for (int i = 1; i < 4; ++i)
                EXPECT_EQ(header->sectionSize(i), header->sectionSize(0));
            EXPECT_GT(header->sectionSize(0), 0);
        } else {
            EXPECT_EQ(header->sectionSize(1), header->sectionSize(0));
            // Two pixels of tolerance allow for rounding each share to whole pixels.
            EXPECT_NEAR(header->sectionSize(2), 2 * header->sectionSize(0), 2);
            // A lower bound of three shares is enough to tell the ratio of 4 from the equal widths
            // of the other case, whatever rounding or leftover space the last column takes.
            EXPECT_GE(header->sectionSize(4), 3 * header->sectionSize(0));
        }
    }
}

// Shown, the table shares its own width out by the stored widths, not the width it had before it
// was laid out.
TEST_F(ConditionsPanelTest, StoredColumnWidthsShareTheShownTablesWidth)
{
    usePrinter(QStringLiteral("010501"), 0, kRollColor);
    const QList<int> widths{1, 1, 2, 1, 4};
    for (int i = 0; i < widths.size(); ++i)
        settings::PropEditorWindow::getInstance().set(
            QStringLiteral("PrintClTableW%1").arg(i, 2, 10, QLatin1Char('0')), widths.at(i));
    auto panel = open(0);
    // Showing the panel and running the events gives the table its real width, and the widths are
    // read after that.
    panel->show();
    QCoreApplication::processEvents();
    QTableView *table = panel->getProfilePanel()->getTable();
    QHeaderView *header = table->horizontalHeader();
    const int width = table->viewport()->width();
    // Guards the checks below: in a very narrow table a tolerance of two pixels could hide a wrong
    // share.
    ASSERT_GT(width, 500);
    // The stored widths sum to 9, so the first column gets one ninth and the third two ninths. A
    // viewport of 900 pixels would give 100 and 200.
    EXPECT_NEAR(header->sectionSize(0), width / 9, 2);
    EXPECT_NEAR(header->sectionSize(2), 2 * width / 9, 2);
    // The columns together must fill the viewport, with one pixel of rounding allowed for each of
    // the five.
    EXPECT_NEAR(header->length(), width, 5);
}

TEST_F(ConditionsPanelTest, PrintModeRowsWriteTheDocument)
{
    usePrinter(QStringLiteral("050101"), 0, kUvColor);
    auto panel = open(0);
    QWidget &mode = *panel->getPrintModePanel();

    // Feed after print: stepping down from 1 mm stores 0, stepping up from 0 stores 1.
    auto *feed = child<gui::NumberSpinner>(mode, QStringLiteral("xf607____"));
    ASSERT_NE(feed, nullptr);
    feed->setValue(1.0);
    EXPECT_DOUBLE_EQ(i_oPrint.getAfterFeed().value_or(-1), 1.0);
    // With a step of 0.1, plain stepping would go from 1.0 to 0.9 and from 0 to 0.1. The expected
    // results are 0.0 and 1.0, so stepping skips the range between 0 and 1 in both directions. The
    // document and the spinner are both checked, as they could disagree.
    feed->setStepSize(0.1);
    feed->stepBy(-1);
    EXPECT_DOUBLE_EQ(i_oPrint.getAfterFeed().value_or(-1), 0.0);
    EXPECT_DOUBLE_EQ(feed->getNumber(), 0.0);
    feed->stepBy(1);
    EXPECT_DOUBLE_EQ(i_oPrint.getAfterFeed().value_or(-1), 1.0);
    EXPECT_DOUBLE_EQ(feed->getNumber(), 1.0);
    // Puts the feed back to 0 before the margins are tried, because a feed after print and the
    // margins exclude each other.
    feed->setValue(0.0);

    // Clearing the space feed with an after margin of 5 mm sets the margin to 0.
    auto *space = child<gui::StoppableCheckBox>(mode, QStringLiteral("cb604p017"));
    // The space feed is switched on before the after margin is entered, since the margin depends
    // on it: switching it off is what resets the margin below.
    space->setChecked(true);
    child<gui::NumberSpinner>(mode, QStringLiteral("xf601____"))->setValue(5.0);
    EXPECT_DOUBLE_EQ(i_oPrint.getAfterMargin().value_or(-1), 5.0);
    space->setChecked(false);
    EXPECT_DOUBLE_EQ(i_oPrint.getAfterMargin().value_or(-1), 0.0);
    EXPECT_DOUBLE_EQ(child<gui::NumberSpinner>(mode, QStringLiteral("xf601____"))->getNumber(), 0.0);

    // A special colour set without clear ink hides the clear rows and resets their values.
    auto *sets = child<gui::StoppableComboBox>(mode, QStringLiteral("lt603____"));
    // The test needs a second entry to choose, the first being the one without a special colour
    // set.
    ASSERT_GE(sets->count(), 2);
    sets->setCurrentIndex(1);
    // The stored number is not the list index: index 1 stores 2, while index 0 stores 0 further
    // down.
    EXPECT_EQ(i_oPrint.getSpecialColorset().value_or(0), 2);
    // The cast is valid because the panel was opened with method 0, whose print mode panel is a
    // ClPrintModePanel. The clear ink rows are reached through that type.
    auto *cl = static_cast<ClPrintModePanel *>(panel->getPrintModePanel());
    EXPECT_FALSE(cl->getClearPanel()->isHidden());
    child<gui::StoppableRadioButton>(mode, QStringLiteral("rb609v042"))->setChecked(true);
    // Set to 2 so that the reset to 1 at the end of the test can be seen; with 1 here the last
    // check would pass without any reset.
    child<gui::NumberSpinner>(mode, QStringLiteral("xf608____"))->setValue(2);
    EXPECT_EQ(i_oPrint.getClearUvTimes().value_or(0), 2);
    // The clear UV times follow one value per pass (1) only; the illumination lists every mode
    // but the panel's setting (-1).
    struct ClearUvCase {
        int irradiation;
        bool times;
        bool lists;
    };
    for (const ClearUvCase &c : {ClearUvCase{-1, false, false}, ClearUvCase{0, false, true},
                                 ClearUvCase{1, true, true}, ClearUvCase{2, false, true}}) {
        SCOPED_TRACE(c.irradiation);
        // Written straight into the document, bypassing the radio buttons, so forceDisp is needed
        // before the enabled states are read.
        i_oPrint.setClearUvIrradiation(c.irradiation);
        cl->forceDisp();
        EXPECT_EQ(child<gui::NumberSpinner>(mode, QStringLiteral("xf608____"))->isEnabled(),
                  c.times);
        for (const char *list : {"mx602____cl0", "mx602____cl1"})
            EXPECT_EQ(child<gui::StoppableComboBox>(mode, QLatin1String(list))->isEnabled(),
                      c.lists)
                << list;
    }
    // Ends the loop's last mode, 2, so the colour set is changed from the mode in which both the
    // times and the lists can be edited.
    i_oPrint.setClearUvIrradiation(1);
    cl->forceDisp();
    sets->setCurrentIndex(0);
    EXPECT_EQ(i_oPrint.getSpecialColorset().value_or(-1), 0);
    EXPECT_TRUE(cl->getClearPanel()->isHidden());
    EXPECT_EQ(i_oPrint.getClearUvTimes().value_or(0), 1);
    // The reset leaves a list with the single value 100, not an empty list or one entry per
    // earlier time.
    EXPECT_EQ(i_oPrint.getClearUvIllumination(), (QList<std::optional<int>>{100}));
}

// The profile lists pass 8 twice, the second row always fast: the list tells the rows apart, the
// chosen row decides fast print, and a document that prints fast shows its own row again.
TEST_F(ConditionsPanelTest, APassListedTwiceIsChosenByItsRow)
{
    usePrinter(QStringLiteral("010501"), 0, kRollColor);
    auto panel = open(0);
    QWidget &mode = *panel->getPrintModePanel();
    auto *pass = child<gui::StoppableComboBox>(mode, QStringLiteral("lt601____"));
    auto *fast = child<gui::StoppableCheckBox>(mode, QStringLiteral("cb602p007"));
    ASSERT_NE(pass, nullptr);
    ASSERT_NE(fast, nullptr);
    const QString fastText = foundation::LiteralLocalizer::getString(QStringLiteral("p007"));
    // Pass 8 stands in rows 1 and 2, so the checks by row number below rely on exactly this list
    // of four.
    ASSERT_EQ(pass->count(), 4);
    EXPECT_EQ(pass->itemText(1), QStringLiteral("8"));
    EXPECT_EQ(pass->itemText(2), QStringLiteral("8 (%1)").arg(fastText));

    struct Case {
        int row;
        bool fastPrint;
    };
    // The order matters: going from row 2 to row 1 and back keeps the pass at 8 and changes
    // nothing but fast print. A panel that reacted to a changed pass number alone would miss both
    // moves.
    for (const Case c : {Case{2, true}, Case{1, false}, Case{2, true}, Case{3, false}}) {
        SCOPED_TRACE(c.row);
        pass->setCurrentIndex(c.row);
        // Uses the item's data and not its text, since the text of row 2 carries the fast print
        // suffix and does not convert to a number.
        EXPECT_EQ(i_oPrint.getPass(), std::optional<int>(pass->currentData().toInt()));
        EXPECT_EQ(i_oPrint.getFastPrint(), std::optional<bool>(c.fastPrint));
        EXPECT_EQ(fast->isChecked(), c.fastPrint);
        // The check box reports the row's choice and stays disabled, so it cannot contradict the
        // chosen row.
        EXPECT_FALSE(fast->isEnabled());
    }

    pass->setCurrentIndex(2);
    // A second panel on the same document has to find row 2 from the stored pass and fast print
    // together. A search by pass alone would stop at row 1, the first 8, and could then write fast
    // print off.
    auto again = open(0);
    EXPECT_EQ(child<gui::StoppableComboBox>(*again->getPrintModePanel(), QStringLiteral("lt601____"))
                  ->currentIndex(),
              2);
    EXPECT_EQ(i_oPrint.getFastPrint(), std::optional<bool>(true));
}

// The print mode's lists are filled from the job's profile after they were first shown; each
// still shows its longest entry whole ("Error diffusion" in the halftone list).
TEST_F(ConditionsPanelTest, PrintModeListsAreAsWideAsTheirLongestEntry)
{
    usePrinter(QStringLiteral("010501"), 0, kRollColor);
    // Built by hand because open() sets the target straight away. Here the panel is laid out first
    // with no target, so the lists have to grow when their entries arrive.
    ClConditionsPanel panel(nullptr, QStringLiteral("pl___t202"));
    panel.resize(900, 700);
    panel.show();
    QCoreApplication::processEvents();
    panel.forceSetTarget(&i_oPrint);
    panel.forceDisp();
    QCoreApplication::processEvents();
    QWidget &mode = *panel.getPrintModePanel();
    auto *halftone = child<gui::StoppableComboBox>(mode, QStringLiteral("lt602____"));
    ASSERT_NE(halftone, nullptr);
    EXPECT_GE(halftone->findText(QStringLiteral("Error diffusion")), 0);
    for (gui::StoppableComboBox *combo : mode.findChildren<gui::StoppableComboBox *>()) {
        // Visibility is asked relative to the print mode panel, so hidden rows are skipped without
        // depending on whether the panel's tab is in front. An empty list has no entry to measure.
        if (!combo->isVisibleTo(&mode) || combo->count() == 0)
            continue;
        const QFontMetrics metrics = combo->fontMetrics();
        int longest = 0;
        for (int i = 0; i < combo->count(); ++i)
            longest = std::max(longest, metrics.boundingRect(combo->itemText(i)).width());
        QStyleOptionComboBox option;
        option.initFrom(combo);
        // The text width alone is not enough: the style adds its frame and arrow to the longest
        // entry, and the combo box must be at least as wide as that total.
        const QSize needed = combo->style()->sizeFromContents(
            QStyle::CT_ComboBox, &option, QSize(longest, metrics.height()), combo);
        EXPECT_GE(combo->width(), needed.width()) << test::str(combo->objectName());
    }
}

// The margins and the feed after print are lengths: shown in the environment's unit, stored in
// millimetres whatever the operator types them in.
TEST_F(ConditionsPanelTest, PrintModeLengthsFollowTheLengthUnit)
{
    struct Case {
        const char *name;
        int unit;
        const char *key;
        const char *typed;   // what the operator types, in the shown unit
        double storedMm;     // what the document then holds
        double maximumMm;    // the spinner's upper limit, in millimetres
    };
    // One inch is 25.4 mm, so typing 2 stores 50.8, 0.5 stores 12.7 and 1.5 stores 38.1. In
    // millimetres the typed number is stored as it is. The upper limits stay in millimetres for
    // both units.
    const Case cases[] = {
        {"before margin in inches", gui::LengthUnit::IDX_UNIT_LEN_INCH, "xf600____", "2", 50.8, 9999.0},
        {"after margin in inches", gui::LengthUnit::IDX_UNIT_LEN_INCH, "xf601____", "0.5", 12.7, 9999.0},
        {"feed after print in inches", gui::LengthUnit::IDX_UNIT_LEN_INCH, "xf607____", "1.5", 38.1, 800.0},
        {"before margin in millimetres", gui::LengthUnit::IDX_UNIT_LEN_MM, "xf600____", "2", 2.0, 9999.0},
        {"feed after print in millimetres", gui::LengthUnit::IDX_UNIT_LEN_MM, "xf607____", "12.5", 12.5, 800.0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The unit is set before the panel is built, so the spinners are created and filled under
        // it.
        i_pEnv->setLengthUnit(c.unit);
        usePrinter(QStringLiteral("050101"), 0, kUvColor);
        // Stored lengths that do not fall on the inch display's steps.
        i_oPrint.setBeforeMargin(25.4);
        i_oPrint.setAfterMargin(10.0);
        // An after margin belongs to a switched-on space feed; with it off, the 10 mm stored above
        // would not be a consistent setting to show.
        i_oPrint.setAfterSpaceFeed(true);
        i_oPrint.setAfterFeed(0.0);
        auto panel = open(0);
        QWidget &mode = *panel->getPrintModePanel();
        auto *length = child<gui::AbLengthSpinnerExPanel>(mode, QLatin1String(c.key));
        ASSERT_NE(length, nullptr);
        const bool inch = c.unit == gui::LengthUnit::IDX_UNIT_LEN_INCH;
        EXPECT_EQ(length->getUnitLabel()->text(),
                  foundation::LiteralLocalizer::getString(QLatin1String(inch ? "u014" : "u011")));
        // A limit shown in inches falls on a step of the display. One hundredth of an inch is
        // 0.254 mm, so 0.26 allows for one such step, while millimetres must match exactly.
        EXPECT_NEAR(length->getMaximum(), c.maximumMm, inch ? 0.26 : 1e-9);
        // Showing the document changes nothing in it.
        EXPECT_DOUBLE_EQ(i_oPrint.getBeforeMargin().value_or(-1), 25.4);
        // 10 mm is about 0.3937 inch. Rounded to two decimals that is 0.39 inch or 9.906 mm, so a
        // panel that wrote its displayed value back would be caught here.
        EXPECT_DOUBLE_EQ(i_oPrint.getAfterMargin().value_or(-1), 10.0);
        if (inch) {
            // The stored 25.4 mm must appear as 1 with two decimals, written with the decimal sign
            // of the current locale.
            EXPECT_EQ(child<gui::AbLengthSpinnerExPanel>(mode, QStringLiteral("xf600____"))
                          ->getTextField()
                          ->text(),
                      QLocale().toString(1.0, 'f', 2));
        }
        // The loop starts with both margins set, which would stand in the way of a feed. They are
        // cleared in the document and the panel is told to display it again before anything is
        // typed.
        if (QLatin1String(c.key) == QLatin1String("xf607____")) {
            // Feed and margins exclude each other.
            i_oPrint.setBeforeMargin(0.0);
            i_oPrint.setAfterMargin(0.0);
            panel->forceDisp();
        }
        // The table holds the number with a decimal point; it is parsed that way and then written
        // in the current locale, so the test also works where a comma is the decimal sign.
        length->getTextField()->setText(QLocale().toString(QString::fromLatin1(c.typed).toDouble()));
        // Stands for the operator finishing the entry: the spinner takes over the text from its
        // field.
        length->getSpinner()->commitEdit();
        const QString key = QLatin1String(c.key);
        // The key picks the getter for the length just typed. An unset value becomes -1, which
        // matches no expected length.
        const double stored = key == QLatin1String("xf600____") ? i_oPrint.getBeforeMargin().value_or(-1)
                              : key == QLatin1String("xf601____") ? i_oPrint.getAfterMargin().value_or(-1)
                                                                  : i_oPrint.getAfterFeed().value_or(-1);
        EXPECT_NEAR(stored, c.storedMm, 1e-9);
    }
    i_pEnv->setLengthUnit(gui::LengthUnit::IDX_UNIT_LEN_MM);
}

TEST_F(ConditionsPanelTest, HeadUnitsDryingPauseAndDotSizes)
{
    usePrinter(QStringLiteral("010501"), 0, kRollColor);
    {
        // The block ends the first panel's life before usePrinter changes the model under it.
        auto panel = open(0);
        QWidget &mode = *panel->getPrintModePanel();
        EXPECT_EQ(panel->getPrintModePanel()->getHeadunitCount(), 1);
        // -1 leaves the choice to the printer's panel. It is written to the document directly, so
        // the target is set and displayed again for the widgets to follow.
        i_oPrint.setUseHeadunit(-1);
        panel->forceSetTarget(&i_oPrint);
        panel->forceDisp();
        auto *unit = child<gui::StoppableCheckBox>(mode, QStringLiteral("cb606____0"));
        ASSERT_NE(unit, nullptr);
        EXPECT_FALSE(unit->isEnabled());
        // Choosing the units here while the panel's setting is stored selects every unit.
        child<gui::StoppableRadioButton>(mode, QStringLiteral("rb604v018uh"))->setChecked(true);
        // This model has one head unit, so selecting every unit stores 1.
        EXPECT_EQ(i_oPrint.getUseHeadunit().value_or(-1), 1);
        EXPECT_TRUE(unit->isChecked());
        EXPECT_TRUE(unit->isEnabled());
        // 0.3 s of drying pause stores 3 tenths.
        child<gui::NumberSpinner>(mode, QStringLiteral("xf603____"))->setValue(0.3);
        EXPECT_EQ(i_oPrint.getScanDry().value_or(-1), 3);
    }
    usePrinter(QStringLiteral("060105"), 0, QStringLiteral("06010500_Full_Acrylicboard_1200x1200_v3_GB"));
    // The mode and the sizes are stored before the panel opens, so the panel has to pick them up
    // from the document.
    i_oPrint.setDotSizeMode(2);
    i_oPrint.setDotSize(QList<std::optional<int>>{3, 5, 7});
    auto panel = open(0);
    QWidget &mode = *panel->getPrintModePanel();
    ASSERT_NE(panel->getPrintModePanel()->getDotSizePanel(), nullptr);
    EXPECT_FALSE(panel->getPrintModePanel()->getDotSizePanel()->isHidden());
    auto *large = child<gui::NumberSpinner>(mode, QStringLiteral("xf610c868"));
    // The large size is the last of the three stored values, so the list runs small, medium,
    // large.
    EXPECT_DOUBLE_EQ(large->getNumber(), 7.0);
    // A large dot below the medium one lowers medium and small to it.
    large->setValue(2.0);
    // From 3, 5, 7 a large dot of 2 pulls the medium one down from 5 and the small one from 3,
    // keeping small no larger than medium and medium no larger than large. The medium spinner must
    // follow too, not just the document.
    EXPECT_EQ(i_oPrint.getDotSize(), (QList<std::optional<int>>{2, 2, 2}));
    EXPECT_DOUBLE_EQ(child<gui::NumberSpinner>(mode, QStringLiteral("xf611c869"))->getNumber(), 2.0);
}

TEST_F(ConditionsPanelTest, AmScreenShowsWithoutWritingAndStoresEachChange)
{
    usePrinter(QStringLiteral("050101"), 2, kUvSep);
    // The values differ from one another, except for the line count and black angle of 45, so a
    // field read into the wrong widget is likely to show.
    i_oPrint.setRipSepShape(3);
    i_oPrint.setRipSepLpi(45);
    i_oPrint.setRipSepAngleCyan(15.0f);
    i_oPrint.setRipSepAngleMagenta(75.0f);
    i_oPrint.setRipSepAngleYellow(0.0f);
    i_oPrint.setRipSepAngleBlack(45.0f);
    auto panel = open(2);
    QWidget *screen = panel->findChild<QWidget *>(QStringLiteral("pl___t207"));
    ASSERT_NE(screen, nullptr);
    auto *shapes = child<gui::ListPane>(*screen, QStringLiteral("lt_____sp"))->getList();
    const std::unique_ptr<settings::AbXmlProperty> shown = i_oPrint.clone();
    // The list index is the shape number itself: shape 3 is row 3, and choosing row 9 below stores
    // 9.
    EXPECT_EQ(shapes->getSelectedIndex(), 3);
    EXPECT_TRUE(i_oPrint.equals(shown.get()));

    shapes->setCurrentIndex(shapes->model()->index(9, 0));
    EXPECT_EQ(i_oPrint.getRipSepShape().value_or(-1), 9);
    auto *cyan = child<gui::NumberSpinner>(*screen, QStringLiteral("sn______c"));
    cyan->setValue(22.5);
    // The angle is stored as a float, hence the float comparison; 22.5 has an exact binary form.
    EXPECT_FLOAT_EQ(i_oPrint.getRipSepAngleCyan().value_or(-1), 22.5f);
    auto *lpi = child<gui::NumberSpinner>(*screen, QStringLiteral("sn____lpi"));
    struct Step {
        double from;
        int steps;
        int stored;
    };
    // The line count stays between 16 and 150: five steps up from 150 and three down from 16
    // change nothing, while one step from 100 gives 101.
    for (const Step &step : {Step{150, 5, 150}, Step{16, -3, 16}, Step{100, 1, 101}}) {
        SCOPED_TRACE(step.from);
        lpi->setValue(step.from);
        lpi->stepBy(step.steps);
        EXPECT_EQ(i_oPrint.getRipSepLpi().value_or(-1), step.stored);
    }
}

TEST_F(ConditionsPanelTest, ProfileInformationShowsWhatTheDatabaseRecordsForTheJobsProfile)
{
    // The colour tab reads the colour profile database, the separation tab the separation one.
    struct Case {
        const char *name;
        int method;
        QString profile;
        QString other;  // chosen in the device-profile table afterwards
    };
    // An empty last field means that no second profile is chosen, so the separation case checks
    // the first display and the unknown name.
    const Case cases[] = {
        {"colour", 0, kRollColor, QStringLiteral("01050100_Full_Banner_1440x720_v2")},
        {"RIP separation", 2, kRollSep, QString()},
    };
    using foundation::JavaDateFormat;
    const JavaDateFormat format = JavaDateFormat::dateTimeInstance(JavaDateFormat::Style::Medium,
                                                                   JavaDateFormat::Style::Medium);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        usePrinter(QStringLiteral("010501"), c.method, c.profile);
        auto panel = open(c.method);
        QWidget *info = panel->findChild<QWidget *>(QStringLiteral("pl___p407"));
        ASSERT_NE(info, nullptr);
        auto field = [info](const char *key) {
            return info->findChild<QLineEdit *>(QLatin1String(key));
        };
        auto area = [info](const char *key) {
            return info->findChild<QPlainTextEdit *>(QLatin1String(key));
        };
        // All five fields are asserted together here, because the lambdas below use the pointers
        // without checking them.
        ASSERT_TRUE(field("xf____218") && field("xf____219") && field("xf____217"));
        ASSERT_TRUE(area("xf____800") && area("xf____200"));
        editor::EditorControler &editor = editor::EditorControler::getInstance();
        // Held by the common base class, so the same checks run against either database. It has to
        // match the method, since each tab reads its own.
        std::shared_ptr<settings::AbDeviceProfileControler> controler;
        if (c.method == 0)
            controler = editor.getClProfileControler();
        else
            controler = editor.getSpProfileControler();
        // A failed ASSERT in this lambda returns from the lambda and not from the test, so the
        // checks after the call still run. The expected values come from the controller, which
        // keeps the test independent of the sample data's wording.
        auto expectShown = [&](const QString &name) {
            const auto profile = controler->getProfileInfo(name);
            ASSERT_TRUE(profile);
            EXPECT_EQ(field("xf____217")->text(), name);
            const QDateTime installed = profile->getDate(QStringLiteral("InstallDate"));
            // Makes sure that there is a real date to compare before its formatted text is
            // checked.
            ASSERT_TRUE(installed.isValid());
            EXPECT_EQ(field("xf____218")->text(), format.format(installed));
            EXPECT_EQ(field("xf____219")->text(),
                      format.format(profile->getDate(QStringLiteral("CreateDate"))));
            EXPECT_EQ(area("xf____800")->toPlainText(),
                      profile->getString(QStringLiteral("ProfileInfo")));
            EXPECT_EQ(area("xf____200")->toPlainText(),
                      profile->getString(QStringLiteral("UserComment")));
        };
        expectShown(c.profile);
        // Nothing can be typed into any of the five.
        for (const char *key : {"xf____218", "xf____219", "xf____217"})
            EXPECT_TRUE(field(key)->isReadOnly()) << key;
        EXPECT_TRUE(area("xf____800")->isReadOnly() && area("xf____200")->isReadOnly());

        // Choosing another profile in the table updates all five at once.
        if (!c.other.isEmpty()) {
            const int row = panel->getTabler()->getModel()->getProfileIndex(c.other);
            ASSERT_GT(row, 0);
            panel->getProfilePanel()->getTable()->selectRow(row);
            expectShown(c.other);
        }
        // A name the database does not know leaves what is shown.
        const QString shown = field("xf____217")->text();
        // The name is changed in the document alone, then displayed. The tab must keep the last
        // profile it could show instead of blanking its fields.
        i_oPrint.setDeviceProfileName(QStringLiteral("NoSuchProfile"));
        panel->forceDisp();
        EXPECT_EQ(field("xf____217")->text(), shown);
    }
}

// The settings file's first divider is none of the operator's: the lower tabs then open at the
// height their content asks for, so the print mode rows show unscrolled. A divider the operator
// left is kept.
TEST_F(ConditionsPanelTest, TheLowerTabsOpenAtTheirContentsHeightUnlessADividerWasLeft)
{
    usePrinter(QStringLiteral("010501"), 0, kRollColor);
    const struct {
        const char *sName;
        std::optional<int> iDivider; // none: the settings file's first value
    } rows[] = {{"first start", std::nullopt}, {"a divider left", 250}};
    // Starts from a fresh settings object, because the instance is shared by the whole process and
    // earlier tests have stored values in it.
    settings::PropEditorWindow::disposeInstance();
    for (const auto &row : rows) {
        SCOPED_TRACE(row.sName);
        // 300 takes the part of the settings file's first value. It must be treated as no choice
        // of the operator's, whereas 250 must be applied as it is.
        settings::PropEditorWindow::getInstance().set(QStringLiteral("PrintSplitV"),
                                                      row.iDivider.value_or(300));
        auto panel = open(0);
        panel->resize(1300, 610);
        // The divider is loaded after the panel has its size and before it is shown, as the first
        // layout has to take account of it.
        panel->loadProperty();
        panel->show();
        // Several rounds, since handling one layout event can post another.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        auto *split = child<QSplitter>(*panel, QLatin1String(AbConditionsPanel::SPL_VERTICAL));
        ASSERT_NE(split, nullptr);
        if (row.iDivider) {
            // The first size is the height of the upper part, which is what the stored divider
            // stands for.
            EXPECT_EQ(split->sizes().value(0), *row.iDivider);
            continue;
        }
        const QList<QScrollArea *> scrolls = panel->getPrintModePanel()->findChildren<QScrollArea *>();
        ASSERT_FALSE(scrolls.isEmpty());
        // A visible vertical scroll bar would mean that the lower part opened too low for the
        // print mode rows.
        for (const QScrollArea *scroll : scrolls)
            EXPECT_FALSE(scroll->verticalScrollBar()->isVisible());
    }
    settings::PropEditorWindow::disposeInstance();
}

// A divider the operator left comes back where it was left, also when the tab is first laid
// out small (a window still growing) or never shown before the editor closes.
TEST_F(ConditionsPanelTest, ADividerLeftHoldsWhateverTheFirstLayout)
{
    usePrinter(QStringLiteral("010501"), 0, kRollColor);
    settings::PropEditorWindow::disposeInstance();
    settings::PropEditorWindow &window = settings::PropEditorWindow::getInstance();
    window.set(QStringLiteral("PrintSplitV"), 250);
    {
        SCOPED_TRACE("laid out small first");
        auto panel = open(0);
        // At 150 pixels the panel is lower than the divider of 250, so the first layout cannot
        // honour it. The position has to be remembered until the panel grows to 610.
        panel->resize(1300, 150);
        panel->loadProperty();
        panel->show();
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        panel->resize(1300, 610);
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        auto *split = child<QSplitter>(*panel, QLatin1String(AbConditionsPanel::SPL_VERTICAL));
        ASSERT_NE(split, nullptr);
        EXPECT_EQ(split->sizes().value(0), 250);
        // Saving must write back the same 250. If the squeezed first layout were saved instead,
        // the divider would creep each time the editor is opened.
        panel->updateProperty();
        EXPECT_EQ(window.getInteger(QStringLiteral("PrintSplitV")), 250);
    }
    {
        SCOPED_TRACE("never shown");
        auto panel = open(0);
        panel->loadProperty();
        // Without ever being shown the splitter has no real layout to save, so saving must leave
        // the stored value alone.
        panel->updateProperty();
        EXPECT_EQ(window.getInteger(QStringLiteral("PrintSplitV")), 250);
    }
    // Drops the divider set here so that later tests do not read it. The reference taken above is
    // not to be used after this.
    settings::PropEditorWindow::disposeInstance();
}

TEST_F(ConditionsPanelTest, PicturesOfTheTabSets)
{
    struct Case {
        const char *file;
        int method;
        QString profile;
        const char *tab;
    };
    usePrinter(QStringLiteral("010501"), 0, kRollColor);
    const Case cases[] = {
        {"kelp-print-conditions-cl.png", 0, kRollColor, "pl___p000"},
        {"kelp-print-conditions-cl-info.png", 0, kRollColor, "pl___p407"},
        {"kelp-print-conditions-cl-device.png", 0, kRollColor, "pl___p400"},
        {"kelp-print-conditions-rp.png", 2, kRollSep, "pl___p000"},
        {"kelp-print-conditions-rp-am.png", 2, kRollSep, "pl___t207"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        usePrinter(QStringLiteral("010501"), c.method, c.profile);
        auto panel = open(c.method);
        QWidget *tab = panel->findChild<QWidget *>(QLatin1String(c.tab));
        ASSERT_NE(tab, nullptr);
        // The tab is brought to the front before the display call and the grab, as the picture
        // shows the current tab.
        panel->getBottomPane()->setCurrentWidget(tab);
        panel->forceDisp();
        panel->show();
        QCoreApplication::processEvents();
        // The pictures go to the system's temporary directory under fixed names, so a new run
        // replaces the previous ones. The check is that saving works; the image content is for a
        // person to look at.
        EXPECT_TRUE(panel->grab().save(QDir::tempPath() + QLatin1Char('/') + QLatin1String(c.file)));
        // Every label and button text came from the text tables.
        for (QWidget *widget : panel->findChildren<QWidget *>()) {
            // Reads the text by property name, which covers labels, buttons and line edits without
            // casting to each type. Widgets without such a property return an invalid value and
            // are passed over.
            const QVariant text = widget->property("text");
            if (text.isValid()) {
                EXPECT_FALSE(text.toString().contains(QLatin1String("Undefined")))
                    << widget->objectName().toStdString();
            }
        }
    }
}

} // namespace
} // namespace kelp::printcondition
