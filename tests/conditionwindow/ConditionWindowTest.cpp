// The condition window as an operator meets it: opened through the method's controller, its
// title and tabs for a roll and a flatbed model, the refusals of an add, one change at a time
// under the hot-folder-changing flag (buttons and close follow it), the default conditions that
// keep their folders, the hot folder's old-Windows name question, and the tabs' apply and
// update against an editor of the test's own.
#include "ConditionWindowTestSupport.h"

#include "conditionwindow/ui/AbPropAppliablePanel.h"
#include "conditionwindow/ui/ConditionListPanel.h"
#include "conditionwindow/ui/ConditionPropGroup.h"
#include "conditionwindow/ui/PropHotPanel.h"

#include "conditions/ui/AbPropertyInfoPanel.h"

#include "jobmodel/PropCondition.h"
#include "jobmodel/XmlAreaF.h"

#include "settings/IfPrintAreaControler.h"

#include "foundation/logging/MethodLiteral.h"
#include "foundation/values/RectDouble.h"
#include "foundation/logging/MsgIssue.h"

#include <QtCore/QSet>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QTabWidget>

#include <gtest/gtest.h>

namespace kelp::conditionwindow::windowtest {
namespace {

using conditions::AbEditableConditionControler;

// Searches by object name at any depth below root and answers null when nothing matches. The tests
// use the result at once, so the key has to name a button that exists under that root.
QPushButton *button(const QWidget *root, const QString &key)
{
    return root->findChild<QPushButton *>(key);
}

// Gives the tabs' object names from left to right, so comparing the list with an expected one
// checks the order of the tabs as well as their presence.
QStringList tabKeys(const ConditionPropGroup *group)
{
    QStringList keys;
    for (int i = 0; i < group->getTabbedPane()->count(); ++i)
        keys << group->getTabbedPane()->widget(i)->objectName();
    return keys;
}

// Pictures of every tab for whoever runs the test with KELP_SCREENSHOT_DIR set.
void pictureTabs(AbConditionWindowFrame *window, const QString &name)
{
    const QString dir = qEnvironmentVariable("KELP_SCREENSHOT_DIR");
    if (dir.isEmpty())
        return;
    QDir().mkpath(dir);
    QTabWidget *tabs = window->getPropGroup()->getTabbedPane();
    for (int i = 0; i < tabs->count(); ++i) {
        // A tab has to be the current one, with its pending layout and paint events handled,
        // before grab() can show it filled. For the row "roll" the first picture is
        // conditionwindow-roll-pl___c810.png.
        tabs->setCurrentIndex(i);
        QCoreApplication::processEvents();
        window->grab().save(QStringLiteral("%1/conditionwindow-%2-%3.png")
                                .arg(dir, name, tabs->widget(i)->objectName()));
    }
}

class ConditionWindowTest : public ConditionWindowFixture {
protected:
    // Types the name and presses add.
    static void add(AbConditionWindowFrame *window, const QString &name)
    {
        // The name goes in first because click() runs the button's directly connected handlers
        // before it returns. An add that is accepted may still be running then, so waitForChange()
        // has to come before a look at its result.
        window->findChild<QLineEdit *>(ConditionListPanel::TXF_NAME)->setText(name);
        button(window, ConditionListPanel::BTN_ADD)->click();
    }
};

// Each row sets the model, opens a window, compares and closes again, so the second row shows that
// the tabs come from the model the editor answers at opening time. The flatbed expects the roll
// model's four tabs in the same order with pl___p500 as a fifth.
TEST_F(ConditionWindowTest, OpensWithTitleAndTheTabsOfTheModel)
{
    struct Row {
        const char *sName;
        const char *sModel;
        const char *sSub;
        QStringList sTab_l;
    };
    const QStringList roll = {QStringLiteral("pl___c810"), QStringLiteral("pl___t200"),
                              QStringLiteral("pl___t201"), QStringLiteral("pl___t202")};
    for (const Row &row : {Row{"roll", "0105", "01", roll},
                           Row{"flatbed", "0601", "05", roll + QStringList{QStringLiteral("pl___p500")}}}) {
        SCOPED_TRACE(row.sName);
        i_oEditor.pModel = i_oModels.getModelProperty(QString::fromLatin1(row.sModel),
                                                      QString::fromLatin1(row.sSub));
        ASSERT_TRUE(i_oEditor.pModel);
        AbConditionWindowFrame *window = openWindow(foundation::MethodLiteral::IDX_COLOR);
        ASSERT_TRUE(window);
        EXPECT_EQ(window->windowTitle(),
                  QStringLiteral("Printer 1 : %1 ( %2 )")
                      .arg(foundation::LiteralLocalizer::getString(QStringLiteral("w201")),
                           foundation::MethodLiteral::getMethodName(0)));
        EXPECT_EQ(tabKeys(window->getPropGroup()), row.sTab_l);
        EXPECT_FALSE(guidance(window).contains(QStringLiteral("Undefined")));
        for (const QWidget *w : window->findChildren<QWidget *>())
            EXPECT_FALSE(w->toolTip().contains(QStringLiteral("Undefined"))) << w->objectName().toStdString();
        // A condition of the printer selected, so the pictures show filled panels.
        editable(0)->addCondition(QStringLiteral("Dark"), true, nullptr);
        // The condition went straight to the controller and past the window, so the list is made
        // to show it before the name can be selected.
        window->getListPanel()->forceDisp();
        window->getListPanel()->selectCondition(QStringLiteral("Dark"));
        pictureTabs(window, QString::fromLatin1(row.sName));
        window->close();
        QCoreApplication::processEvents();
        EXPECT_FALSE(editable(0)->isConditionWindowAlive());
        // Removed so that the next row can add the same name to the same printer.
        editable(0)->removeCondition(QStringLiteral("Dark"));
    }
}

// Three refusals are provoked: no name, a name already taken and a full list. In each the guidance
// tells the reason and the number of conditions has to stay as it was.
TEST_F(ConditionWindowTest, RefusedAddsChangeNothing)
{
    AbConditionWindowFrame *window = openWindow();
    ASSERT_TRUE(window);
    std::shared_ptr<AbEditableConditionControler> ctlr = editable(0);
    ASSERT_TRUE(ctlr->addCondition(QStringLiteral("Test"), true, nullptr));
    struct Row {
        const char *sName;
        QString sTyped;
        QString sExpected;
    };
    // "Test" exists already, so typing "test" shows that names differing only in case count as the
    // same.
    const QList<Row> rows = {
        {"EmptyName", QString(), text("EJ0_PRP000_NO_NAME")},
        {"SameNameOtherCase", QStringLiteral("test"), text("EJ0_PRP004_EXIST")},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.sName);
        const QStringList before = ctlr->enumAllCondition();
        add(window, row.sTyped);
        // A refused add starts no background change, so the flag stays down and nothing has to be
        // waited for.
        EXPECT_FALSE(foundation::AppStat::getInstance().isHotFolderChanging());
        EXPECT_TRUE(guidance(window).contains(row.sExpected)) << guidance(window).toStdString();
        EXPECT_EQ(ctlr->enumAllCondition(), before);
    }
    // With 100 conditions the count is refused before the name is looked at.
    for (int i = ctlr->enumAllCondition().size(); i < 100; ++i)
        ASSERT_TRUE(ctlr->addCondition(QStringLiteral("C%1").arg(i, 3, 10, QLatin1Char('0')),
                                       true, nullptr));
    // An empty name breaks two rules at once here, so the text shown last tells which rule was
    // looked at first. endsWith() is used because the guidance may still hold the texts of the
    // earlier refusals.
    add(window, QString());
    const QString shown = guidance(window);
    EXPECT_TRUE(shown.endsWith(text("AJ0_CND048_MAX_OVER"))) << shown.toStdString();
    EXPECT_EQ(ctlr->enumAllCondition().size(), 100);
}

// The test follows one add through its whole life: started, a second click and a close tried while
// it runs, finished, then a close that goes through. The order matters, since the middle part has
// to be seen before waitForChange() lets the change end.
TEST_F(ConditionWindowTest, AddRunsOnceWhileCloseAndButtonsWait)
{
    AbConditionWindowFrame *window = openWindow();
    ASSERT_TRUE(window);
    std::shared_ptr<AbEditableConditionControler> ctlr = editable(0);
    const int before = ctlr->enumAllCondition().size();
    add(window, QStringLiteral("Dark"));
    // A second quick click finds the flag set by the first.
    button(window, ConditionListPanel::BTN_ADD)->click();
    // Checked before any events are processed, while the add is still under way. Both buttons have
    // to be disabled by then; click() on a disabled QPushButton does nothing.
    EXPECT_TRUE(foundation::AppStat::getInstance().isHotFolderChanging());
    EXPECT_FALSE(button(window, ConditionListPanel::BTN_ADD)->isEnabled());
    EXPECT_FALSE(window->getCloseButton()->isEnabled());
    // close() goes past the disabled button and straight to the window, so the window itself has
    // to turn it down while the flag is up.
    window->close();
    EXPECT_TRUE(window->isVisible());
    waitForChange();
    EXPECT_EQ(ctlr->enumAllCondition().size(), before + 1);
    // One start text and one more condition together show that the second click did not begin an
    // add of its own.
    EXPECT_EQ(guidance(window).count(text("IJ1_CND000_CREATE", {QStringLiteral("Dark")})), 1);
    EXPECT_TRUE(guidance(window).contains(text("IJ1_CND004_CREATED", {QStringLiteral("Dark")})));
    ASSERT_TRUE(window->getListPanel()->getSelectedCondition());
    EXPECT_EQ(window->getListPanel()->getSelectedCondition()->getName(), QStringLiteral("Dark"));
    EXPECT_TRUE(window->getCloseButton()->isEnabled());
    EXPECT_TRUE(button(window, ConditionListPanel::BTN_REMOVE)->isEnabled());
    // The typed name stays, ready for a variant of it.
    EXPECT_EQ(window->findChild<QLineEdit *>(ConditionListPanel::TXF_NAME)->text(),
              QStringLiteral("Dark"));

    // Closing now stores the geometry and ends the window.
    window->setGeometry(30, 40, 600, 420);
    window->close();
    QCoreApplication::processEvents();
    EXPECT_FALSE(ctlr->isConditionWindowAlive());
    // Read from disk and not from the settings object, so the check proves the value was written
    // and not just kept in memory.
    const QString stored = QString::fromLatin1(
        kelp::test::readAll(settings::PropConditionWindow::getInstance().getPath()));
    EXPECT_TRUE(stored.contains(QStringLiteral("Width=600"))) << stored.toStdString();
}

TEST_F(ConditionWindowTest, DefaultConditionKeepsItsFolderAndHotFolder)
{
    AbConditionWindowFrame *window = openWindow();
    ASSERT_TRUE(window);
    std::shared_ptr<AbEditableConditionControler> ctlr = editable(0);
    // The second argument of addCondition() makes the difference: "Fixed" is added with false and
    // must have its remove and create buttons disabled, "Mine" is added with true and has both
    // enabled.
    ASSERT_TRUE(ctlr->addCondition(QStringLiteral("Fixed"), false, nullptr));
    ASSERT_TRUE(ctlr->addCondition(QStringLiteral("Mine"), true, nullptr));
    window->getListPanel()->forceDisp();
    PropHotPanel *hot = window->getPropGroup()->getHotPanel();
    for (const auto &[name, removable] : {std::pair{"Fixed", false}, std::pair{"Mine", true}}) {
        SCOPED_TRACE(name);
        window->getListPanel()->selectCondition(QString::fromLatin1(name));
        EXPECT_EQ(button(window, ConditionListPanel::BTN_REMOVE)->isEnabled(), removable);
        EXPECT_EQ(button(hot, PropHotPanel::BTN_CREATE)->isEnabled(), removable);
        // Disabled for both, since neither condition has a hot folder yet that could be removed.
        EXPECT_FALSE(button(hot, PropHotPanel::BTN_REMOVE)->isEnabled());
    }
}

// The limit is 11 characters: "Eleven_Char" has exactly 11 and is created without a question,
// though a No lies ready; the two names of 12 are asked about. No leaves the folder out, while
// closing the question without an answer lets the create go on.
TEST_F(ConditionWindowTest, HotFolderNamesOverElevenAsk)
{
    AbConditionWindowFrame *window = openWindow();
    ASSERT_TRUE(window);
    std::shared_ptr<AbEditableConditionControler> ctlr = editable(0);
    PropHotPanel *hot = window->getPropGroup()->getHotPanel();
    struct Row {
        QString sName;
        int iAnswer;
        bool bAsked;
        bool bCreated;
    };
    for (const Row &row : {Row{QStringLiteral("Eleven_Char"), foundation::MsgIssue::NO_OPTION, false, true},
                           Row{QStringLiteral("Twelve_Chars"), foundation::MsgIssue::NO_OPTION, true, false},
                           Row{QStringLiteral("Twelve_Chart"), foundation::MsgIssue::CLOSED_OPTION, true, true}}) {
        SCOPED_TRACE(row.sName.toStdString());
        ASSERT_TRUE(ctlr->addCondition(row.sName, true, nullptr));
        window->getListPanel()->forceDisp();
        window->getListPanel()->selectCondition(row.sName);
        // forget() comes first so that questions() holds just what this row asks, and the answer
        // is put ready before the click because the question comes up inside it.
        i_oPresenter.forget();
        i_oPresenter.answerWith({row.iAnswer});
        button(hot, PropHotPanel::BTN_CREATE)->click();
        EXPECT_EQ(!i_oPresenter.questions().isEmpty(), row.bAsked);
        if (row.bAsked) {
            EXPECT_TRUE(i_oPresenter.questions().first().startsWith(
                text("AJ1_CND060_OVER_OLD_WIN_NAME", {QStringLiteral("11")})));
        }
        if (row.bCreated) {
            // During the create every button of the window and its close wait.
            EXPECT_FALSE(button(hot, PropHotPanel::BTN_CREATE)->isEnabled());
            EXPECT_FALSE(button(window, ConditionListPanel::BTN_ADD)->isEnabled());
            EXPECT_FALSE(button(window, ConditionListPanel::BTN_REMOVE)->isEnabled());
            EXPECT_FALSE(window->getCloseButton()->isEnabled());
        }
        waitForChange();
        // The folder on disk, the HotFolder entry of the condition and the remove button are
        // checked against one expectation, so none of them can go its own way unseen.
        EXPECT_EQ(QDir(hotDir(row.sName)).exists(), row.bCreated);
        EXPECT_EQ(ctlr->getProperty(row.sName)->getBoolean(QStringLiteral("HotFolder")),
                  row.bCreated);
        EXPECT_EQ(button(hot, PropHotPanel::BTN_REMOVE)->isEnabled(), row.bCreated);
    }
}

// The indexes follow the tab order: 2 is pl___t201, 0 is pl___c810 and 3 is pl___t202. Moving to 0
// adds nothing to the list, and neither does opening the window, because the comparison allows
// exactly the two keys.
TEST_F(ConditionWindowTest, SettingsTabsShowTheEditorsTabOfTheirKey)
{
    AbConditionWindowFrame *window = openWindow();
    ASSERT_TRUE(window);
    QTabWidget *tabs = window->getPropGroup()->getTabbedPane();
    tabs->setCurrentIndex(2);
    tabs->setCurrentIndex(0);
    tabs->setCurrentIndex(3);
    EXPECT_EQ(i_oEditor.sShown_l,
              (QStringList{QStringLiteral("pl___t201"), QStringLiteral("pl___t202")}));
}

// The settings file's first divider is none of the operator's: the upper part then opens at the
// height its tabs ask for, so no tab scrolls. A divider the operator left is kept.
TEST_F(ConditionWindowTest, TheUpperPartOpensAtItsContentsHeightUnlessADividerWasLeft)
{
    const struct {
        const char *sName;
        std::optional<int> iDivider; // none: the settings file's first value
    } rows[] = {{"first start", std::nullopt}, {"a divider left", 180}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.sName);
        settings::PropConditionWindow &prop = settings::PropConditionWindow::getInstance();
        // The settings object is shared by the whole process and closing a window stores its
        // geometry there, so each row starts again from the defaults. The second row then sets
        // SplitV to 180, which has to come back as the height of the upper part.
        prop.clear();
        prop.setDefaults();
        if (row.iDivider)
            prop.set(QStringLiteral("SplitV"), *row.iDivider);
        AbConditionWindowFrame *window = openWindow();
        ASSERT_TRUE(window);
        QCoreApplication::processEvents();
        auto *split = window->findChild<QSplitter *>(AbConditionWindowFrame::SPL_VERT);
        ASSERT_TRUE(split);
        const QWidget *upper = split->widget(0);
        if (row.iDivider) {
            EXPECT_EQ(split->sizes().value(0), *row.iDivider);
        } else {
            EXPECT_GE(upper->height(), upper->sizeHint().height());
            QTabWidget *tabs = window->getPropGroup()->getTabbedPane();
            for (int i = 0; i < tabs->count(); ++i) {
                // isVisible() is false for anything on a tab that is not shown, so the check would
                // pass without meaning unless each tab is made current and laid out first.
                tabs->setCurrentIndex(i);
                QCoreApplication::processEvents();
                for (const QScrollArea *scroll : tabs->currentWidget()->findChildren<QScrollArea *>())
                    EXPECT_FALSE(scroll->verticalScrollBar()->isVisible())
                        << tabs->currentWidget()->objectName().toStdString();
            }
        }
        window->close();
        QCoreApplication::processEvents();
    }
}

class ConditionTabTest : public ConditionWindowTest {
protected:
    // The window with a new condition "Dark" selected.
    AbConditionWindowFrame *openWithCondition(int method = 0)
    {
        // Added before the window opens, so the list shows it from the start and no forceDisp() is
        // needed. A refused add or a window that does not open gives null, which the tests assert
        // on.
        std::shared_ptr<AbEditableConditionControler> ctlr = editable(method);
        if (!ctlr->addCondition(QStringLiteral("Dark"), true, nullptr))
            return nullptr;
        AbConditionWindowFrame *window = openWindow(method);
        if (window)
            window->getListPanel()->selectCondition(QStringLiteral("Dark"));
        return window;
    }
    static AbPropAppliablePanel *tab(AbConditionWindowFrame *window, const char *key)
    {
        return window->getPropGroup()->getTab(QString::fromLatin1(key));
    }
};

// Job 1 of three is tiled. The apply is all or nothing: job 0, which comes before the tiled one,
// has to keep its 0 degrees as well. Once the tiling is gone, the same press turns all three to
// 90.
TEST_F(ConditionTabTest, ImageApplyRefusesATiledJobAndChangesNone)
{
    i_oEditor.makeJobs(3);
    i_oEditor.job(1).setTiling(true);
    AbConditionWindowFrame *window = openWithCondition();
    ASSERT_TRUE(window);
    std::shared_ptr<jobmodel::XmlEdit> condition = editable(0)->getProperty(QStringLiteral("Dark"))->getEditParam();
    // Changed in the object the controller hands out and not saved; the apply has to pick up the
    // 90 from there.
    condition->setRotate(90);
    AbPropAppliablePanel *image = tab(window, "pl___t200");
    ASSERT_TRUE(image);
    ASSERT_TRUE(button(image, QStringLiteral("bt213o035"))->isEnabled());
    button(image, QStringLiteral("bt213o035"))->click();
    EXPECT_TRUE(guidance(window).endsWith(text("AJ0_CND051_CANT_APPLY_TO_TILING")));
    // value_or(-1) gives a job without a rotation a number that matches neither 0 nor 90, so a
    // missing value fails too.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(i_oEditor.job(i).getRotate().value_or(-1), 0) << i;
    EXPECT_EQ(i_oEditor.iRearranged, 0);
    // Without the tiled job the apply goes through.
    i_oEditor.job(1).setTiling(false);
    button(image, QStringLiteral("bt213o035"))->click();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(i_oEditor.job(i).getRotate().value_or(-1), 90) << i;
    // One rearrangement for the whole press, not one for each of the three jobs.
    EXPECT_EQ(i_oEditor.iRearranged, 1);
    EXPECT_TRUE(guidance(window).endsWith(text("IJ1_CND040_APPLY_IMAGE", {QStringLiteral("Dark")})));
}

// Just job 0 is selected, yet the intent of all three has to go from 3 to the condition's 1, so
// the print apply must not stop at the selection. The device profile name belongs to the print
// document and not to a job, and is compared once.
TEST_F(ConditionTabTest, PrintApplyReachesEveryJob)
{
    i_oEditor.makeJobs(3);
    i_oEditor.iColorSelected_l = {0};
    for (int i = 0; i < 3; ++i)
        i_oEditor.job(i).setIllustIntent(3);
    AbConditionWindowFrame *window = openWithCondition();
    ASSERT_TRUE(window);
    auto condition = editable(0)->getProperty(QStringLiteral("Dark"));
    condition->getEditParam()->setIllustIntent(1);
    AbPropAppliablePanel *print = tab(window, "pl___t202");
    ASSERT_TRUE(print);
    ASSERT_TRUE(button(print, QStringLiteral("bt210o033"))->isEnabled()) << guidance(window).toStdString();
    button(print, QStringLiteral("bt210o033"))->click();
    EXPECT_TRUE(guidance(window).endsWith(text("IJ1_CND041_APPLY_COLOR", {QStringLiteral("Dark")})))
        << guidance(window).toStdString();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(i_oEditor.job(i).getIllustIntent().value_or(-1), 1) << i;
    EXPECT_EQ(i_oEditor.oPrint.getDeviceProfileName(),
              condition->getPrintParam()->getDeviceProfileName());
}

// The first press finds an empty selection and must leave the file as it was; the second has job 1
// selected and takes its intent 2 over. The window stays open in between, so the selection has to
// be looked up at each press.
TEST_F(ConditionTabTest, ColourUpdateNeedsAJobSelectedInTheEditor)
{
    i_oEditor.makeJobs(2);
    AbConditionWindowFrame *window = openWithCondition();
    ASSERT_TRUE(window);
    auto condition = editable(0)->getProperty(QStringLiteral("Dark"));
    const QString before = QString::fromLatin1(
        kelp::test::readAll(condition->getDir() + QStringLiteral("/EditParam.xml")));
    AbPropAppliablePanel *colour = tab(window, "pl___t201");
    ASSERT_TRUE(colour);
    button(colour, QStringLiteral("bt216o037"))->click();
    EXPECT_TRUE(guidance(window).endsWith(text("AJ0_CND032_NO_JOB_AT_COLOR")));
    EXPECT_EQ(QString::fromLatin1(
                  kelp::test::readAll(condition->getDir() + QStringLiteral("/EditParam.xml"))),
              before);
    // With a job selected the colour settings go into the condition and are saved.
    i_oEditor.iColorSelected_l = {1};
    i_oEditor.job(1).setIllustIntent(2);
    button(colour, QStringLiteral("bt216o037"))->click();
    EXPECT_TRUE(guidance(window).contains(text("IJ1_CND045_UPDATE_COLOR", {QStringLiteral("Dark")})))
        << guidance(window).toStdString();
    // Drops the loaded condition so that the next getProperty() reads it from its files again;
    // without this the 2 could come from memory without having been saved.
    editable(0)->disposeProperty(QStringLiteral("Dark"));
    EXPECT_EQ(editable(0)->getProperty(QStringLiteral("Dark"))->getEditParam()->getIllustIntent(),
              std::optional<int>(2));
}

// The print-area presets of the flatbed printer: only the names given exist.
class KnownAreas final : public settings::IfPrintAreaControler {
public:
    // Registers a lookup that answers this object whatever printer number is asked for, and keeps
    // the one it replaces. The lambda holds a bare this, so the destructor must put the earlier
    // lookup back before the object goes.
    KnownAreas()
        : i_oPrevious(setLookup([this](int) -> settings::IfPrintAreaControler * { return this; }))
    {
    }
    ~KnownAreas() override { setLookup(i_oPrevious); }
    std::shared_ptr<settings::AbTextProperty> getAreaProperty(const QString &) override
    {
        return nullptr;
    }
    bool isExistProperty(const QString &name) override { return sName_s.contains(name); }
    QString getDefaultPropertyName() const override { return QStringLiteral("Full"); }

    // The refusal tests use "Gone", which is not in this set. The set is declared before
    // i_oPrevious, so it is filled before that member's initializer makes the object reachable.
    QSet<QString> sName_s{QStringLiteral("Full"), QStringLiteral("Half")};

private:
    Lookup i_oPrevious;
};

// The print-area tab copies one name between two area documents: the editor's, held here in
// i_oEditorArea, and the condition's, held in its file. The tests give the two different names, so
// the result tells which way the copy went.
class PrintAreaTabTest : public ConditionTabTest {
protected:
    static constexpr int kFlatbed = 5;

    // A flatbed editor whose area names editorName, and the condition "Dark" whose stored area
    // names conditionName; answers the print-area tab of the opened window.
    AbPropAppliablePanel *openArea(const QString &editorName, const QString &conditionName)
    {
        i_oEditor.pModel = i_oModels.getModelProperty(QStringLiteral("0601"), QStringLiteral("05"));
        // The area documents are bound to a flatbed printer, whose presets they name.
        i_oModels.addPrinter(kFlatbed, QStringLiteral("0601"), QStringLiteral("05"),
                             QStringLiteral("00"));
        i_oEditorArea.setDefaults();
        i_oEditorArea.setPrinter(kFlatbed);
        i_oEditorArea.setPrintArea(foundation::RectDouble(10.0, 20.0, 300.0, 400.0));
        i_oEditorArea.setPrintAreaName(editorName);
        i_oEditor.pArea = &i_oEditorArea;
        if (!editable(0)->addCondition(QStringLiteral("Dark"), true, nullptr))
            return nullptr;
        auto area = std::make_shared<jobmodel::XmlAreaF>();
        area->setDefaults();
        area->setPrinter(kFlatbed);
        area->setPrintAreaName(conditionName);
        // Saved before the window opens, so the tab finds the area when the condition is selected.
        if (!condition()->saveAreaParam(area))
            return nullptr;
        i_pWindow = openWindow();
        if (!i_pWindow)
            return nullptr;
        i_pWindow->getListPanel()->selectCondition(QStringLiteral("Dark"));
        return tab(i_pWindow, "pl___p500");
    }
    // Asked for anew at each call, since storedName() disposes the loaded condition and an older
    // pointer would go on showing the state from before.
    std::shared_ptr<jobmodel::PropCondition> condition()
    {
        return editable(0)->getProperty(QStringLiteral("Dark"));
    }
    // The condition's area as its file holds it.
    QString storedName()
    {
        // Disposing first makes condition() load from disk. An area that is missing or of another
        // type gives a marker text that matches no preset name, so the comparison fails.
        editable(0)->disposeProperty(QStringLiteral("Dark"));
        auto area = std::dynamic_pointer_cast<jobmodel::XmlAreaF>(condition()->getAreaParam());
        return area ? area->getPrintAreaName() : QStringLiteral("<none>");
    }

    KnownAreas i_oAreas;
    jobmodel::XmlAreaF i_oEditorArea;
    AbConditionWindowFrame *i_pWindow = nullptr;
};

TEST_F(PrintAreaTabTest, UpdateTakesTheEditorsAreaNameIntoTheConditionAndSavesIt)
{
    AbPropAppliablePanel *area = openArea(QStringLiteral("Half"), QStringLiteral("Full"));
    ASSERT_TRUE(area);
    button(area, QStringLiteral("bt214o036"))->click();
    EXPECT_TRUE(
        guidance(i_pWindow).endsWith(text("IJ1_CND047_UPDATE_AREA", {QStringLiteral("Dark")})))
        << guidance(i_pWindow).toStdString();
    EXPECT_EQ(storedName(), QStringLiteral("Half"));
}

TEST_F(PrintAreaTabTest, UpdateFromAMissingPresetIsRefusedAndChangesNothing)
{
    AbPropAppliablePanel *area = openArea(QStringLiteral("Gone"), QStringLiteral("Full"));
    ASSERT_TRUE(area);
    const QString file =
        condition()->getDir() + QLatin1Char('/') + jobmodel::AbXmlArea::getFileName();
    // Raw bytes are compared, so even a rewrite that keeps the name but alters something else
    // would show.
    const QByteArray before = kelp::test::readAll(file);
    button(area, QStringLiteral("bt214o036"))->click();
    EXPECT_TRUE(
        guidance(i_pWindow).endsWith(text("EJ1_EDT017_NO_ADJ_AREA", {QStringLiteral("Gone")})))
        << guidance(i_pWindow).toStdString();
    EXPECT_EQ(kelp::test::readAll(file), before);
    EXPECT_EQ(storedName(), QStringLiteral("Full"));
}

TEST_F(PrintAreaTabTest, ApplyCopiesOnlyTheAreaNameIntoTheEditor)
{
    AbPropAppliablePanel *area = openArea(QStringLiteral("Full"), QStringLiteral("Half"));
    ASSERT_TRUE(area);
    ASSERT_TRUE(button(area, QStringLiteral("bt210o033"))->isEnabled());
    // Taken before the press; it holds 10, 20, 300, 400 and has to be equal afterwards, while the
    // name goes from Full to Half.
    const std::optional<foundation::RectDouble> rect = i_oEditorArea.getPrintArea();
    button(area, QStringLiteral("bt210o033"))->click();
    EXPECT_EQ(i_oEditorArea.getPrintAreaName(), QStringLiteral("Half"));
    EXPECT_EQ(i_oEditorArea.getPrintArea(), rect);
    EXPECT_EQ(i_oEditor.iRefreshed, 1);
    EXPECT_TRUE(
        guidance(i_pWindow).endsWith(text("IJ1_CND043_APPLY_AREA", {QStringLiteral("Dark")})))
        << guidance(i_pWindow).toStdString();
}

// Here the missing preset is on the condition's side. The message names the condition as well as
// the preset, and the editor is neither changed nor refreshed.
TEST_F(PrintAreaTabTest, ApplyOfAMissingPresetIsRefusedAndChangesNothing)
{
    AbPropAppliablePanel *area = openArea(QStringLiteral("Full"), QStringLiteral("Gone"));
    ASSERT_TRUE(area);
    button(area, QStringLiteral("bt210o033"))->click();
    EXPECT_TRUE(guidance(i_pWindow).endsWith(
        text("EJ2_JOB412_NO_ADJ_AREA", {QStringLiteral("Gone"), QStringLiteral("Dark")})))
        << guidance(i_pWindow).toStdString();
    EXPECT_EQ(i_oEditorArea.getPrintAreaName(), QStringLiteral("Full"));
    EXPECT_EQ(i_oEditor.iRefreshed, 0);
}

} // namespace
} // namespace kelp::conditionwindow::windowtest

namespace kelp::conditionwindow::windowtest {
namespace {

TEST_F(ConditionWindowTest, RpPrintTabShowsDeviceAdjustmentOnlyWhereTheModelHasIt)
{
    QList<bool> adjustable;
    for (const auto &[code, sub] : {std::pair{"0105", "01"}, std::pair{"0601", "05"}}) {
        SCOPED_TRACE(code);
        i_oEditor.pModel =
            i_oModels.getModelProperty(QString::fromLatin1(code), QString::fromLatin1(sub));
        ASSERT_TRUE(i_oEditor.pModel);
        // Taken from the model and not written into the test, so the expectation follows the model
        // data. The last check then makes sure that one of the two models had it and the other
        // not.
        adjustable << i_oEditor.pModel->isDeviceAdjustable();
        AbConditionWindowFrame *window = openWindow(foundation::MethodLiteral::IDX_RIP_SEP);
        ASSERT_TRUE(window);
        AbPropAppliablePanel *print = window->getPropGroup()->getTab(ConditionPropGroup::PNL_PRINT);
        ASSERT_TRUE(print);
        QStringList keys;
        for (const conditions::AbPropertyInfoPanel *panel : print->getInfoPanels())
            keys << panel->objectName();
        // The panel order counts: with device adjustment pl___p400 stands between pl___p000 and
        // pl___t207, which makes four panels; without it there are three.
        QStringList expected{QStringLiteral("pl___c201"), QStringLiteral("pl___p000")};
        if (adjustable.last())
            expected << QStringLiteral("pl___p400");
        expected << QStringLiteral("pl___t207");
        EXPECT_EQ(keys, expected);
        window->close();
        QCoreApplication::processEvents();
    }
    // One model of each kind, so both counts were seen.
    EXPECT_NE(adjustable.first(), adjustable.last());
}

} // namespace
} // namespace kelp::conditionwindow::windowtest
