// The special-colour tab: its three inner tabs (emphasis, composition, ink-limit group with its
// preset list and curve editor) on a job whose device profile has made-up special ink sets,
// the printer's reported extra inks and the model features given through the tab's sources.
#include "ColorTestSupport.h"
#include "../common/ScriptedPresenter.h"

#include "color/ui/ColorCurvePainters.h"
#include "color/ui/ColorWidgets.h"
#include "color/ui/SpecialColorAdjustGroup.h"
#include "color/ui/SpecialColorAdjustPanel.h"
#include "color/ui/SpecialInkLimitCurvePanel.h"
#include "color/ui/SpecialInkPanels.h"

#include "editor/AbJobEditorWindow.h"

#include "printsettings/PropSpecialColorAdjust.h"
#include "printsettings/SpecialColorAdjustControler.h"

#include "jobmodel/IfPrintProfiles.h"

#include "settings/DeviceProfile.h"
#include "settings/PropEditorWindow.h"
#include "settings/SpecialInksetItem.h"

#include "gui/ui/NumberSpinner.h"
#include "gui/ui/StoppableCheckBox.h"
#include "gui/ui/StoppableList.h"
#include "gui/ui/StoppableRadioButton.h"

#include "foundation/logging/IfMessagePresenter.h"
#include "foundation/logging/MsgIssue.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QTabWidget>

#include <gtest/gtest.h>

namespace kelp::color {
namespace {

using namespace colortest;
using printsettings::PropSpecialColorAdjust;

// The print parameters' profile lookups answer one made-up profile holding these ink sets.
class SpecialProfiles final : public jobmodel::IfPrintProfiles {
public:
    // Null until the fixture constructor fills it, so a lookup made before that point returns no
    // profile.
    std::shared_ptr<const settings::DeviceProfile> pProfile;
    std::shared_ptr<const settings::DeviceProfile> getProfileByName(int, const QString &) const override
    {
        // The number and the name are ignored: whatever profile the job asks for, it gets these
        // ink sets.
        return pProfile;
    }
};


// Builds one profile entry and keeps the inks in the order given. That order matters, because the
// tests address spinners, labels and list rows by an ink's position in its set.
settings::SpecialInksetItem inkSet(int code, const QList<int> &inks)
{
    QList<settings::InkItem> items;
    for (int ink : inks)
        items << settings::InkItem(ink, QStringLiteral("Ink %1").arg(ink), 0);
    return settings::SpecialInksetItem(code, QStringLiteral("Set %1").arg(code), items);
}

// Ink sets by code: 1 (131, 136), 2 (136), 3 (131, 136, 133), 4 (129, 130), 5 (133, 136, 131).
const QMap<int, QList<int>> kSets{{1, {131, 136}},
                                  {2, {136}},
                                  {3, {131, 136, 133}},
                                  {4, {129, 130}},
                                  {5, {133, 136, 131}}};

// Swaps three process-wide hooks (profile lookup, message presenter, special-colour sources) for
// test ones and puts the job on set 1. A test then changes i_oEdit, i_oPrint or i_oSources, builds
// a panel with tab(), and reads the results back from the same job objects.
class SpecialColorTabsTest : public ColorFixture {
protected:
    SpecialColorTabsTest() : i_pPrevProfiles(jobmodel::IfPrintProfiles::setInstance(&i_oProfiles))
    {
        // setInstance hands back the presenter it replaces, which the destructor needs in order to
        // restore it.
        i_pPrevPresenter = foundation::IfMessagePresenter::setInstance(&i_oPresenter);
        // Window settings live in a shared instance; dropping it keeps a divider position set by
        // one test from reaching the next.
        settings::PropEditorWindow::disposeInstance();
        auto profile = settings::DeviceProfile::createEmpty();
        QList<settings::SpecialInksetItem> sets;
        for (auto it = kSets.cbegin(); it != kSets.cend(); ++it)
            sets << inkSet(it.key(), it.value());
        profile->setSpecialInksets(sets);
        i_oProfiles.pProfile = std::move(profile);
        i_ctlrSpecial = printsettings::SpecialColorAdjustControlers::getInstance().getControler(1);
        // The lambda runs at each lookup and copies i_oSources at that moment, so a test may
        // change the sources after construction and the next tab it builds sees them. It captures
        // this, so it must not stay installed longer than the fixture lives.
        SpecialColorSources::setLookup([this] {
            SpecialColorSources sources = i_oSources;
            sources.adjust = i_ctlrSpecial.get();
            return sources;
        });
        i_oSources.autoComposition = true;
        useSet(1);
    }
    // Runs while the fixture's members still exist, so no global is left pointing at i_oProfiles,
    // i_oPresenter or this. Members of a derived fixture, such as the limit editor's tab, are
    // already destroyed by then and so went away with the hooks still in place.
    ~SpecialColorTabsTest() override
    {
        SpecialColorSources::setLookup(nullptr);
        foundation::IfMessagePresenter::setInstance(i_pPrevPresenter);
        jobmodel::IfPrintProfiles::setInstance(i_pPrevProfiles);
        settings::PropEditorWindow::disposeInstance();
    }

    // The job uses ink set code, with the densities the frame gives a new set.
    void useSet(int code)
    {
        i_oPrint.setSpecialColorset(code);
        QList<std::optional<int>> composition;
        QList<std::optional<int>> emphasis;
        // A code that is not in kSets gives an empty ink list, hence two empty density lists; the
        // tab-order test uses code 0 this way.
        for (int ink : kSets.value(code)) {
            // Densities are stored as 0 to 255, so 255 shows as 100 percent. There is one entry
            // per ink, clear ones included.
            composition << 255;
            // Inks 136 and 137 get no emphasis entry, so emphasis entries and panel rows do not
            // line up. Set 3 (131, 136, 133) gets three composition entries but two emphasis
            // entries, and ink 133 is row 2 but emphasis entry 1.
            if (ink != 136 && ink != 137)
                emphasis << 0;
        }
        i_oEdit.setSpecialColorCompositionDensity(composition);
        i_oEdit.setSpecialInkEmphasisMaxDensity(emphasis);
    }

    // Builds a new panel bound to the fixture's job objects and fills it from them. Settings
    // changed after this call need forceDisp() or forceSpecialColorsetChanged() on the panel
    // before its widgets are checked.
    std::unique_ptr<SpecialColorAdjustPanel> tab(int editMode = 0)
    {
        auto made = std::make_unique<SpecialColorAdjustPanel>(editMode, nullptr,
                                                              QStringLiteral("pl___p600"), nullptr);
        made->forceSetTarget(&i_oEdit, &i_oPrint);
        made->forceDisp();
        return made;
    }

    // A saved preset of the job's set, named by the job.
    std::shared_ptr<PropSpecialColorAdjust> savedPreset(const QString &name)
    {
        // The preset is saved before the job names it, so a tab opened afterwards finds it in the
        // list. The returned object is the one the tab opens too, which lets a test go on changing
        // it in memory.
        auto preset = i_ctlrSpecial->newProperty(i_oPrint, name);
        EXPECT_TRUE(preset && preset->saveProperty());
        i_oEdit.setSpecialColorAdjustFile(name);
        return preset;
    }

    // Object names in tab order, so one comparison checks both which pages are present and where
    // they stand, whatever the titles say.
    static QStringList tabKeys(const QTabWidget *tabs)
    {
        QStringList keys;
        for (int i = 0; i < tabs->count(); ++i)
            keys << tabs->widget(i)->objectName();
        return keys;
    }

    // Finds a widget by its key in the panel's component mapper. Callers use the result at once
    // without a check, so the key and the type T must both match what the panel registered.
    template <class T> static T *component(const gui::AbMappablePanel &panel, const QString &key)
    {
        return panel.getComponentMapper().getComponentAs<T>(key);
    }

    // Must stay declared before i_pPrevProfiles: members are built in declaration order, and the
    // initialiser of i_pPrevProfiles installs this object as the global instance.
    SpecialProfiles i_oProfiles;
    jobmodel::IfPrintProfiles *i_pPrevProfiles;
    // Answers Yes unless a test changes iAnswer, and records the messages and questions so that
    // tests can count and compare them.
    test::ScriptedPresenter i_oPresenter{foundation::MsgIssue::YES_OPTION};
    foundation::IfMessagePresenter *i_pPrevPresenter = nullptr;
    // Keeps the controller alive, since the sources carry just a raw pointer to it.
    std::shared_ptr<printsettings::SpecialColorAdjustControler> i_ctlrSpecial;
    SpecialColorSources i_oSources;
};

// ---- The ink-limit curve editor ----

class SpecialLimitEditorTest : public SpecialColorTabsTest {
protected:
    // The limit editor on a saved preset whose ink 131 has points at 0, 128 (plus extra) and
    // 255 on the straight line, ink 131 selected in the ink list.
    SpecialInkLimitCurvePanel *editor(const QList<int> &extraInputs = {})
    {
        i_propAdj = savedPreset(QStringLiteral("Edit"));
        // A point is (input 0..255, output 0..65535). One input step on the straight line is 65535
        // / 255 = 257 output steps, so input 128 has output 128 * 257 = 32896.
        CurveControls controls{{0, {0, 0}}, {128, {128, 128 * 257}}, {255, {255, 65535}}};
        for (int x : extraInputs)
            controls.insert(x, QPoint(x, x * 257));
        // Set after the save and before the tab is built: the panel opens with these points, and
        // they become the state that Undo returns to, although the preset file does not hold them.
        i_propAdj->setControls(PropSpecialColorAdjust::getLimitCtrlKey(131), controls);
        // The panel returned below belongs to this tab. Another call to editor() replaces the tab,
        // so a pointer from an earlier call must not be used again.
        i_oTab = tab();
        SpecialInkLimitCurvePanel *limit = i_oTab->getLimitGroup()->getLimitPanel();
        EXPECT_EQ(limit->getSpecialPreset(), i_propAdj);
        // Row 0 is ink 131, the first ink of set 1, which the fixture constructor selected.
        ColorWidgets::selectRows(limit->getInkList(), {0});
        EXPECT_EQ(limit->getTargets(), QList<int>{131});
        return limit;
    }
    // Reads the preset itself, not the panel, so it shows what an edit really stored. A missing
    // entry gives an empty map, which fails a comparison instead of dereferencing an empty
    // optional.
    CurveControls controls(int ink = 131) const
    {
        return i_propAdj->getControls(PropSpecialColorAdjust::getLimitCtrlKey(ink))
            .value_or(CurveControls());
    }
    CurveData curve(int ink = 131) const
    {
        return i_propAdj->getCurve(PropSpecialColorAdjust::getLimitCurvKey(ink)).value_or(CurveData());
    }

    // Declared before i_oTab, so the tab is destroyed first, while the preset it shows is still
    // held.
    std::shared_ptr<PropSpecialColorAdjust> i_propAdj;
    std::unique_ptr<SpecialColorAdjustPanel> i_oTab;
};

// Presses use 0..255 on both axes, and the panel scales the vertical one by 257. The cases pin
// down the order of decisions: a press near an existing point picks it, otherwise a press close to
// the curve adds a point, otherwise nothing happens.
TEST_F(SpecialLimitEditorTest, APressPicksAddsOrLeavesAlone)
{
    struct Case {
        const char *name;
        QPoint press;
        QList<int> inputs; // the control points' inputs afterwards
        // The point the panel reports as active while the press is still held; empty when the
        // press did nothing.
        std::optional<QPoint> active;
    };
    // Around the point (128, 128), 7 input steps or 6 output steps still pick, while 8 or 7 do
    // not. Picking from (135, 130) takes the new input 135 but keeps the old output 128 * 257. At
    // input 60 the line is at 60, so a press at 62 is near enough to add a point and one at 80 is
    // not. An end point is picked from (3, 2) but stays at input 0.
    const Case cases[] = {
        {"SevenInputsAwayPicksAndMovesIt", {135, 130}, {0, 135, 255}, QPoint(135, 128 * 257)},
        {"SixStepsAbovePicks", {128, 134}, {0, 128, 255}, QPoint(128, 128 * 257)},
        {"EightInputsAwayOffTheCurveChangesNothing", {136, 128}, {0, 128, 255}, std::nullopt},
        {"SevenStepsAboveChangesNothing", {128, 135}, {0, 128, 255}, std::nullopt},
        {"OnTheCurveAddsAPoint", {60, 62}, {0, 60, 128, 255}, QPoint(60, 62 * 257)},
        {"OffTheCurveChangesNothing", {60, 80}, {0, 128, 255}, std::nullopt},
        {"AnEndPointKeepsItsInput", {3, 2}, {0, 128, 255}, QPoint(0, 0)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new editor per case, so the points one press adds or moves are not there for the next.
        SpecialInkLimitCurvePanel *limit = editor();
        limit->setControlPoint(c.press);
        EXPECT_EQ(controls().keys(), c.inputs);
        EXPECT_EQ(limit->getActiveCtrl(131), c.active);
        limit->releaseControlPoint();
    }
}

// A dragged inner point may move freely between its neighbours. Passing either of them, or landing
// on the left one, removes the dragged point, while landing on the right one removes that
// neighbour instead.
TEST_F(SpecialLimitEditorTest, DraggingPastOrOntoNeighbours)
{
    struct Case {
        const char *name;
        QList<int> extra;
        QPoint press;
        QPoint drag;
        QList<int> inputs;
    };
    // With points at 128 and 160, dragging 128 to 170 and dragging it to 160 both leave inputs 0,
    // 160, 255. The inputs alone cannot tell deletion from replacement, so the output at 160 is
    // checked after the loop.
    const Case cases[] = {
        {"FreeDragMoves", {}, {128, 128}, {200, 100}, {0, 200, 255}},
        {"PastTheRightNeighbourDeletes", {160}, {128, 128}, {170, 128}, {0, 160, 255}},
        {"OntoTheLeftNeighbourDeletes", {100}, {128, 128}, {100, 128}, {0, 100, 255}},
        {"OntoTheRightNeighbourReplacesIt", {160}, {128, 128}, {160, 90}, {0, 160, 255}},
        {"AnEndPointMovesOnlyVertically", {}, {0, 0}, {40, 100}, {0, 128, 255}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SpecialInkLimitCurvePanel *limit = editor(c.extra);
        limit->setControlPoint(c.press);
        limit->movingControlPoint(c.drag);
        // The drag shows on the overlay, not by repainting the curves.
        EXPECT_TRUE(limit->getMotionPainter()->hasCurves());
        limit->releaseControlPoint();
        EXPECT_FALSE(limit->getMotionPainter()->hasCurves());
        EXPECT_EQ(controls().keys(), c.inputs);
    }
    // The replacing point and the end point carry the dragged output, in steps of 257.
    SpecialInkLimitCurvePanel *limit = editor({160});
    limit->setControlPoint({128, 128});
    limit->movingControlPoint({160, 90});
    EXPECT_EQ(controls().value(160), QPoint(160, 90 * 257));
    limit = editor();
    limit->setControlPoint({0, 0});
    limit->movingControlPoint({40, 100});
    EXPECT_EQ(controls().value(0), QPoint(0, 100 * 257));
    // Read with the press still held: the drag writes the points and the recalculated curve into
    // the preset as it goes, not on release. Input 0 gives 100 * 257 = 25700.
    EXPECT_EQ(curve().at(0), 100 * 257);
}

TEST_F(SpecialLimitEditorTest, DefaultUndoStepAndDelete)
{
    // The points are now 0, 50, 99, 100, 128 and 255. With none active, the first step right takes
    // the point at 0, so four steps go 0, 50, 99, 100.
    SpecialInkLimitCurvePanel *limit = editor({50, 99, 100});
    // "Z" from 100 with neighbours at 99 and 50 goes to 99 ("X" steps from the first point).
    for (int i = 0; i < 4; ++i)
        limit->changeActiveControlPointToRight();
    EXPECT_EQ(limit->getActiveCtrl(131), QPoint(100, 100 * 257));
    // 99 and 100 are adjacent inputs, the tightest spacing possible, so a step that skipped the
    // nearest neighbour would show here by landing on 50.
    limit->changeActiveControlPointToLeft();
    EXPECT_EQ(limit->getActiveCtrl(131), QPoint(99, 99 * 257));
    // Delete never removes an end point.
    limit->releaseControlPoint();
    limit->setControlPoint({0, 0});
    limit->deleteActiveControlPoint();
    limit->setControlPoint({255, 255});
    limit->deleteActiveControlPoint();
    EXPECT_EQ(controls().keys(), (QList<int>{0, 50, 99, 100, 128, 255}));
    // Default: the straight line 0..65535 through two points.
    component<QPushButton>(*limit, QLatin1String(AbCurvePanel::BTN_DEFAULT))->click();
    EXPECT_EQ(controls(), (CurveControls{{0, {0, 0}}, {255, {255, 65535}}}));
    // Default must recalculate the curve along with the control points, otherwise the curve in use
    // would still follow the old points.
    EXPECT_EQ(curve(), i_propAdj->getDefaultLimitCurve());
    // Undo: back to the curves last opened or saved.
    component<QPushButton>(*limit, QLatin1String(AbCurvePanel::BTN_UNDO))->click();
    EXPECT_EQ(controls().keys(), (QList<int>{0, 50, 99, 100, 128, 255}));
}

TEST_F(SpecialLimitEditorTest, SeveralInksTakeTheFirstInksInterpolation)
{
    SpecialInkLimitCurvePanel *limit = editor();
    // Type 2 is the spline. The two inks start with different types, so the result shows which of
    // them wins when both are selected.
    i_propAdj->setInterpolationType(PropSpecialColorAdjust::getLimitSuppKey(131), 2);
    i_propAdj->setInterpolationType(PropSpecialColorAdjust::getLimitSuppKey(136), 1);
    ColorWidgets::selectRows(limit->getInkList(), {0, 1});
    EXPECT_EQ(limit->getTargets(), (QList<int>{131, 136}));
    EXPECT_TRUE(limit->isSpline());
    // Selecting is enough to change the preset: ink 136 goes from type 1 to 2 in the stored data,
    // not just in the radio buttons.
    EXPECT_EQ(i_propAdj->getInterpolationType(PropSpecialColorAdjust::getLimitSuppKey(136)), 2);
    EXPECT_TRUE(component<gui::StoppableRadioButton>(*limit, QLatin1String(AbCurvePanel::RDO_SPLINE))
                    ->isChecked());
}

// ---- The limit group and its preset list ----

TEST_F(SpecialColorTabsTest, AJobWithoutPresetShowsTheStandardEntry)
{
    const auto made = tab();
    SpecialColorAdjustListPanel *list = made->getLimitGroup()->getListPanel();
    EXPECT_EQ(ColorWidgets::listItems(list->getList()), QStringList{QStringLiteral("Standard")});
    EXPECT_EQ(list->getList()->getSelectedIndex(), 0);
    // On the standard entry the list has no open preset, although the limit panel still has curves
    // to show. Code that needs a user's preset has to test this for null.
    EXPECT_EQ(list->getOpenProperty(), nullptr);
    EXPECT_FALSE(list->getRemoveButton()->isEnabled());
    EXPECT_FALSE(made->getLimitGroup()->getLimitPanel()->getInkList()->isEnabled());
    // Yet the standard entry shows the set's inks (131 and 136) and their curves, greyed, and
    // nothing can be saved from it.
    SpecialInkLimitCurvePanel *limit = made->getLimitGroup()->getLimitPanel();
    EXPECT_EQ(limit->getInkList()->model()->rowCount(), 2);
    EXPECT_TRUE(limit->getCurveData(131, false).has_value());
    EXPECT_TRUE(limit->getCurveData(136, false).has_value());
    EXPECT_FALSE(limit->isEnabled());
    EXPECT_FALSE(made->getLimitGroup()->getUpdateButton()->isEnabled());
    // Merely showing the standard entry must not leave a saved preset behind for the set.
    EXPECT_TRUE(i_ctlrSpecial->getPropertyIterator(i_oPrint).isEmpty());
}

TEST_F(SpecialColorTabsTest, TheSplitDividerDefaultsTo200AndIsKept)
{
    auto made = tab();
    // A splitter has real sizes only after it has been laid out, so the tab gets a size, is shown,
    // has the limit page made current and its events processed before loadProperty() applies the
    // width.
    made->resize(1000, 600);
    made->show();
    SpecialColorAdjustGroup *group = made->getLimitGroup();
    made->getTabPane()->setCurrentWidget(group);
    QApplication::processEvents();
    group->loadProperty();
    EXPECT_EQ(group->getSplitPane()->sizes().value(0), 200);
    group->getSplitPane()->setSizes({260, 600});
    // Stores the current width under SPLIT_KEY in the window settings, which is where the check
    // below reads it.
    group->updateProperty();
    EXPECT_EQ(settings::PropEditorWindow::getInstance().getInteger(
                  QLatin1String(SpecialColorAdjustGroup::SPLIT_KEY)),
              260);
}

// Walks one preset through its whole life on a single panel, so each part depends on the state the
// part before it left: refused name, add, edit and update, refused overwrite, remove.
TEST_F(SpecialColorTabsTest, AddSavesTheShownCurvesUpdateSavesAndRemoveForgets)
{
    const auto made = tab();
    SpecialColorAdjustGroup *group = made->getLimitGroup();
    SpecialColorAdjustListPanel *list = group->getListPanel();
    // The standard entry's text in another case is refused.
    list->getNameField()->setText(QStringLiteral("STANDARD"));
    // Names are compared without regard to case, so this collides with the standard entry: one
    // message appears and no preset is saved.
    list->getAddButton()->click();
    ASSERT_EQ(i_oPresenter.sMessage_l.size(), 1);
    EXPECT_EQ(i_ctlrSpecial->getPropertyIterator(i_oPrint), QStringList());

    list->getNameField()->setText(QStringLiteral("Soft"));
    list->getAddButton()->click();
    EXPECT_EQ(i_oEdit.getSpecialColorAdjustFile(), QStringLiteral("Soft"));
    ASSERT_NE(list->getOpenProperty(), nullptr);
    EXPECT_TRUE(list->getRemoveButton()->isEnabled());
    SpecialInkLimitCurvePanel *limit = group->getLimitPanel();
    ASSERT_EQ(limit->getSpecialPreset(), list->getOpenProperty());

    // Edit, then Update: the file has the point and the edit is the new previous state.
    ColorWidgets::selectRows(limit->getInkList(), {0});
    // Input 60 has no point yet and the press lies on the line, so this adds one; the drag then
    // lowers it to output 30 * 257 = 7710.
    limit->setControlPoint({60, 60});
    limit->movingControlPoint({60, 30});
    limit->releaseControlPoint();
    group->getUpdateButton()->click();
    // Makes the controller let go of the object in memory, so the next getProperty() has to read
    // the file. Without this the check could pass on the edited object even if Update had saved
    // nothing.
    i_ctlrSpecial->disposeProperty(list->getOpenProperty().get());
    const auto reread = i_ctlrSpecial->getProperty(i_oPrint, QStringLiteral("Soft"));
    ASSERT_NE(reread, nullptr);
    EXPECT_EQ(reread->getControls(PropSpecialColorAdjust::getLimitCtrlKey(131))->value(60),
              QPoint(60, 30 * 257));
    component<gui::StoppableCheckBox>(*limit, QLatin1String(AbCurvePanel::CHK_PREVIOUS))->click();
    // Holds because Update also resets what the panel keeps as the previous curves; without that
    // the previous curve would still lack the point at 60.
    EXPECT_EQ(limit->getCurveData(131, true), limit->getCurveData(131, false));

    // Adding under an existing name asks first ("overwrite" then "exists"); No changes nothing.
    i_oPresenter.iAnswer = foundation::MsgIssue::NO_OPTION;
    // The name field still holds "Soft" from the first add, so this second click meets the
    // existing preset.
    list->getAddButton()->click();
    EXPECT_EQ(i_oPresenter.sQuestion_l,
              QStringList{foundation::MsgIssue::concat(
                  foundation::MsgLocalizer::getFormatString(QStringLiteral("CJ0_FLE005_OVERWRITE"), {}),
                  foundation::MsgLocalizer::getFormatString(QStringLiteral("IJ1_FLE004_EXIST"),
                                                            {QStringLiteral("Soft")}))});
    EXPECT_EQ(i_oEdit.getSpecialColorAdjustFile(), QStringLiteral("Soft"));

    // The presenter still answers No at this point, yet the preset goes: removal does not hang on
    // that answer.
    list->getRemoveButton()->click();
    EXPECT_EQ(i_oEdit.getSpecialColorAdjustFile(), QString());
    EXPECT_EQ(list->getList()->getSelectedIndex(), 0);
    EXPECT_EQ(list->getOpenProperty(), nullptr);
    // The limit tab is back on the standard curves, greyed.
    ASSERT_NE(limit->getSpecialPreset(), nullptr);
    // The list has no open preset now, but the limit panel holds the standard one, so the two
    // getters differ on purpose in this state.
    EXPECT_EQ(limit->getSpecialPreset()->getName(), list->getStandardName());
    EXPECT_FALSE(limit->isEnabled());
    EXPECT_EQ(i_ctlrSpecial->getPropertyIterator(i_oPrint), QStringList());
}

TEST_F(SpecialColorTabsTest, AStoredNameInAnotherCaseOpensThatPreset)
{
    savedPreset(QStringLiteral("Vivid"));
    // Replaces the name savedPreset() stored, so the job and the preset now differ in case alone.
    i_oEdit.setSpecialColorAdjustFile(QStringLiteral("VIVID"));
    const auto made = tab();
    SpecialColorAdjustListPanel *list = made->getLimitGroup()->getListPanel();
    // Index 0 is the standard entry, so the first saved preset is at 1. Falling back to 0 would
    // mean the name was not matched.
    EXPECT_EQ(list->getList()->getSelectedIndex(), 1);
    ASSERT_NE(list->getOpenProperty(), nullptr);
    EXPECT_EQ(list->getOpenProperty()->getName(), QStringLiteral("Vivid"));
}

// ---- Composition ----

TEST_F(SpecialColorTabsTest, CompositionDensitiesInPercent)
{
    const auto made = tab();
    SpecialColorCompositionPanel *composition = made->getCompositionTab();
    // The row spinners are closed until composition is switched on, so the box is clicked before a
    // density is entered.
    component<gui::StoppableCheckBox>(*composition,
                                      QLatin1String(SpecialColorCompositionPanel::CHK_COMPOSITION))
        ->click();
    ASSERT_TRUE(composition->getRowSpinner(0)->isEnabled());
    composition->getRowSpinner(0)->setValue(30.0);
    // 30 percent of 255 is 76.5, stored rounded up as 77; the other row keeps its 255.
    EXPECT_EQ(i_oEdit.getSpecialColorCompositionDensity(),
              (QList<std::optional<int>>{77, 255}));
    i_oEdit.setSpecialColorCompositionDensity(QList<std::optional<int>>{255, 77});
    composition->forceDisp();
    // Reading back rounds to whole percent as well: 77 / 255 is about 30.2 and shows as 30, so an
    // entered value survives the round trip.
    EXPECT_EQ(composition->getRowSpinner(0)->getNumber(), 100.0);
    EXPECT_EQ(composition->getRowSpinner(1)->getNumber(), 30.0);
}

TEST_F(SpecialColorTabsTest, CompositionSectionsFollowTheSet)
{
    struct Case {
        const char *name;
        int set;
        bool colour; // overprint and composition sections
        bool clear;
    };
    // Ink 136 is the clear one here: set 2 holds nothing else, set 4 (129, 130) lacks it, and set
    // 1 (131, 136) has both kinds.
    const Case cases[] = {{"ClearOnlyShowsOnlyClear", 2, false, true},
                          {"NoClearInkHidesClear", 4, true, false},
                          {"BothShowBoth", 1, true, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        useSet(c.set);
        const auto made = tab();
        made->resize(800, 600);
        // isVisible() is true just when all parents are visible too, so the tab must be shown and
        // its composition page made current, or the sections would read as hidden whatever the
        // set.
        made->show();
        SpecialColorCompositionPanel *composition = made->getCompositionTab();
        made->getTabPane()->setCurrentWidget(composition);
        for (const char *key : {SpecialColorCompositionPanel::CHK_OVERPRINT,
                                SpecialColorCompositionPanel::PNL_ORDER,
                                SpecialColorCompositionPanel::CHK_COMPOSITION,
                                SpecialColorCompositionPanel::PNL_COMPOSITION})
            EXPECT_EQ(composition->findChild<QWidget *>(QLatin1String(key))->isVisible(), c.colour)
                << key;
        for (const char *key : {SpecialColorCompositionPanel::CHK_CLEAR,
                                SpecialColorCompositionPanel::PNL_CLEAR})
            EXPECT_EQ(composition->findChild<QWidget *>(QLatin1String(key))->isVisible(), c.clear)
                << key;
    }
}

// Substitution goes by position: an ink in position n of the set takes the nth reported ink if
// there is one, while clear ink 136 stays as it is.
TEST_F(SpecialColorTabsTest, PlaceholdersShowThePrintersReportedInks)
{
    struct Case {
        const char *name;
        std::optional<QList<int>> printer;
        QList<int> shown;
    };
    // Set 5 is (133, 136, 131). With 20, 21, 22 reported, position 0 becomes 20 and position 2
    // becomes 22; 21 goes unused because 136 sits there. With two reported there is no third, so
    // 131 stays.
    const Case cases[] = {
        {"ThreeReportedReplaceBoth", QList<int>{20, 21, 22}, {20, 136, 22}},
        {"TwoReportedKeepPositionTwo", QList<int>{20, 21}, {20, 136, 131}},
        {"NoReadingKeepsTheSet", std::nullopt, {133, 136, 131}},
    };
    useSet(5);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        i_oSources.printerInks = c.printer;
        const auto made = tab();
        EXPECT_EQ(made->getCompositionTab()->getInks(), c.shown);
        EXPECT_EQ(made->getEmphasisTab()->getInks(), c.shown);
        QLabel *label = made->getCompositionTab()->getRowLabel(2);
        ASSERT_NE(label, nullptr);
        // The label's key is built from the ink shown and the row, so it must follow the
        // substituted ink, not the one in the set.
        EXPECT_EQ(label->objectName(), AbSpecialInkPanel::rowLabelKey(c.shown.at(2), 2));
    }
}

TEST_F(SpecialColorTabsTest, CompositionEnabledStates)
{
    struct Case {
        const char *name;
        bool layered;
        bool tiled;
        int panel;
        bool active;
    };
    // On a layered model either tiling or a panel type other than 0 closes the composition;
    // without that feature both may be set and it stays open.
    const Case cases[] = {{"LayeredTiledIsLocked", true, true, 0, false},
                          {"LayeredPaneledIsLocked", true, false, 1, false},
                          {"LayeredPlainIsOpen", true, false, 0, true},
                          {"TiledOnOtherModelsIsOpen", false, true, 1, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        i_oSources.layeredComposition = c.layered;
        i_oEdit.setTiling(c.tiled);
        i_oEdit.setPanelType(c.panel);
        const auto made = tab();
        SpecialColorCompositionPanel *composition = made->getCompositionTab();
        auto *overprint = component<QWidget>(
            *composition, QLatin1String(SpecialColorCompositionPanel::CHK_OVERPRINT));
        EXPECT_EQ(overprint->isEnabled(), c.active);
        // A closed composition tells why.
        EXPECT_EQ(overprint->toolTip().isEmpty(), c.active) << overprint->toolTip().toStdString();
    }
    {
        // Closed by the editor: several pages or jobs on a flat bed.
        i_oEdit.setTiling(false);
        // Tiling and panels are cleared so that nothing but the editor's call below can close the
        // composition.
        i_oEdit.setPanelType(0);
        const auto made = tab();
        SpecialColorCompositionPanel *composition = made->getCompositionTab();
        composition->forceSetSpecialColorCompositionEnabled(false);
        composition->forceDisp();
        auto *check = component<QWidget>(
            *composition, QLatin1String(SpecialColorCompositionPanel::CHK_COMPOSITION));
        EXPECT_FALSE(check->isEnabled());
        EXPECT_FALSE(check->toolTip().isEmpty());
    }
    // Order and quality open with overprint, or when the frame allows them.
    i_oSources.layeredComposition = false;
    // Starts with overprint off, so the order buttons are closed first and the click further down
    // is what opens them.
    i_oPrint.setSpecialColorOverPrint(false);
    const auto made = tab();
    SpecialColorCompositionPanel *composition = made->getCompositionTab();
    auto *order = ColorWidgets::radio(composition->getComponentMapper(),
                                      QLatin1String(SpecialColorCompositionPanel::RDO_ORDER_COLOR));
    EXPECT_FALSE(order->isEnabled());
    component<gui::StoppableCheckBox>(*composition,
                                      QLatin1String(SpecialColorCompositionPanel::CHK_OVERPRINT))
        ->click();
    EXPECT_TRUE(i_oPrint.querySpecialColorOverPrint());
    EXPECT_TRUE(order->isEnabled());
    order->click();
    EXPECT_EQ(i_oPrint.querySpecialColorCompositionOrder(), 1);
}

TEST_F(SpecialColorTabsTest, ShortDensityListsOpenWithEmptyClosedRows)
{
    useSet(3);
    i_oEdit.setSpecialColorComposition(true);
    // Replaces the full list that useSet(3) made with one entry for three rows, so rows 1 and 2
    // have no density behind them.
    i_oEdit.setSpecialColorCompositionDensity(QList<std::optional<int>>{128});
    i_oEdit.setSpecialInkEmphasis(true);
    i_oEdit.setSpecialInkEmphasisMaxDensity(QList<std::optional<int>>{51});
    const auto made = tab();
    SpecialColorCompositionPanel *composition = made->getCompositionTab();
    // 128 / 255 is about 50.2 and shows as 50.
    EXPECT_EQ(composition->getRowSpinner(0)->getNumber(), 50.0);
    EXPECT_TRUE(composition->getRowSpinner(0)->isEnabled());
    EXPECT_FALSE(composition->getRowSpinner(2)->isEnabled());
    // A closed spinner can still be set from code. The list must neither grow nor gain a value for
    // a row it had no entry for, so it stays at one entry.
    composition->getRowSpinner(2)->setValue(40.0);
    EXPECT_EQ(i_oEdit.getSpecialColorCompositionDensity(), (QList<std::optional<int>>{128}));
    SpecialInkEmphasisPanel *emphasis = made->getEmphasisTab();
    EXPECT_TRUE(emphasis->getRowSpinner(0)->isEnabled());
    // Row 2 is ink 133, which reads emphasis entry 1 because clear ink 136 has none; the list ends
    // at entry 0, so the row is closed.
    EXPECT_FALSE(emphasis->getRowSpinner(2)->isEnabled());
    EXPECT_EQ(i_oEdit.getSpecialInkEmphasisMaxDensity(), (QList<std::optional<int>>{51}));
}

// ---- Emphasis ----

TEST_F(SpecialColorTabsTest, EmphasisValues)
{
    useSet(3);
    i_oEdit.setSpecialInkEmphasis(true);
    const auto made = tab();
    SpecialInkEmphasisPanel *emphasis = made->getEmphasisTab();
    // Clear inks have no row.
    EXPECT_NE(emphasis->getRowSpinner(0), nullptr);
    // Row 1 is clear ink 136. Callers of getRowSpinner() have to expect null for such a row, as
    // rows keep the set's numbering instead of closing the gap.
    EXPECT_EQ(emphasis->getRowSpinner(1), nullptr);
    // Row 2 (ink 133) is the second non-clear ink: entry 1.
    emphasis->getRowSpinner(2)->setValue(50.0);
    // 50 percent of 255 is 127.5, stored as 128, and it lands in entry 1 although the row is 2.
    EXPECT_EQ(i_oEdit.getSpecialInkEmphasisMaxDensity(), (QList<std::optional<int>>{0, 128}));
    auto *cmyk = component<gui::NumberSpinner>(*emphasis, QLatin1String(SpecialInkEmphasisPanel::SPN_CMYK));
    auto *rgb = component<gui::NumberSpinner>(*emphasis, QLatin1String(SpecialInkEmphasisPanel::SPN_RGB));
    cmyk->setValue(20.0);
    EXPECT_EQ(i_oEdit.getSpecialInkEmphasisCmykPoint(), 51);
    // The RGB point is not a percentage like the CMYK one: it is shown as stored, between 204 and
    // 255, so 230 goes into the job unchanged, while 20 percent CMYK becomes 51.
    EXPECT_EQ(rgb->getMinimum(), 204.0);
    EXPECT_EQ(rgb->getMaximum(), 255.0);
    rgb->setValue(230.0);
    EXPECT_EQ(i_oEdit.getSpecialInkEmphasisRgbPoint(), 230);
    i_oEdit.setSpecialInkEmphasisCmykPoint(51);
    emphasis->forceDisp();
    EXPECT_EQ(cmyk->getNumber(), 20.0);
    // Off: every spinner closed, every value kept.
    component<gui::StoppableCheckBox>(*emphasis, QLatin1String(SpecialInkEmphasisPanel::CHK_EMPHASIS))
        ->click();
    EXPECT_EQ(i_oEdit.getSpecialInkEmphasis(), false);
    for (gui::NumberSpinner *spinner : {emphasis->getRowSpinner(0), emphasis->getRowSpinner(2), cmyk, rgb})
        EXPECT_FALSE(spinner->isEnabled());
    // Switching emphasis off closes the spinners without clearing them, so switching it on again
    // would bring back what was entered.
    EXPECT_EQ(emphasis->getRowSpinner(2)->getNumber(), 50.0);
    EXPECT_EQ(rgb->getNumber(), 230.0);
}

// ---- The special-colour tab ----

TEST_F(SpecialColorTabsTest, TheEmphasisTabFollowsTheSet)
{
    useSet(1);
    const auto made = tab();
    QTabWidget *tabs = made->getTabPane();
    EXPECT_EQ(tabKeys(tabs), (QStringList{"pl___t208", "pl___t209", "pl___p113"}));
    // The limit page is made current before the set changes, to show that adding or removing the
    // page in front of it does not move the user elsewhere.
    tabs->setCurrentWidget(made->getLimitGroup());
    struct Step {
        const char *name;
        int set;
        QStringList keys;
    };
    // The steps run in order on one panel, each starting from the tabs the last one left. The
    // final step follows a removal, so code 0, which has no inks, must bring the emphasis page
    // back rather than merely leave it alone.
    const Step steps[] = {
        {"ClearOnlyRemovesIt", 2, {"pl___t209", "pl___p113"}},
        {"AnotherInkBringsItBackFirst", 1, {"pl___t208", "pl___t209", "pl___p113"}},
        {"ClearOnlyAgain", 2, {"pl___t209", "pl___p113"}},
        {"AnEmptySetKeepsIt", 0, {"pl___t208", "pl___t209", "pl___p113"}},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.name);
        useSet(s.set);
        // useSet() changes the job alone; the panel rebuilds its tabs when told about the new set.
        made->forceSpecialColorsetChanged();
        EXPECT_EQ(tabKeys(tabs), s.keys);
        // Compared by widget, since the page's index shifts between 2 and 1 as the emphasis page
        // comes and goes.
        EXPECT_EQ(tabs->currentWidget(), made->getLimitGroup());
    }
}

TEST_F(SpecialColorTabsTest, TheCompositionTabNeedsTheModelAndAnEditModeOtherThan1)
{
    struct Case {
        const char *name;
        bool autoComposition;
        int editMode;
        bool shown;
    };
    // Each hidden case fails just one condition: the second has the model feature but the
    // composite mode, the third has an allowed mode but not the feature.
    const Case cases[] = {
        {"ModelWithAutoComposition", true, editor::AbJobEditor::JOB_EDIT_MODE_JOBS, true},
        {"EditMode1", true, editor::AbJobEditor::JOB_EDIT_MODE_COMPOSITE, false},
        {"ModelWithout", false, editor::AbJobEditor::JOB_EDIT_MODE_PAGE, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        i_oSources.autoComposition = c.autoComposition;
        const auto made = tab(c.editMode);
        // indexOf() returns -1 for a page that is not in the tab widget.
        EXPECT_EQ(made->getTabPane()->indexOf(made->getCompositionTab()) >= 0, c.shown);
    }
}

TEST_F(SpecialColorTabsTest, Screenshots)
{
    // Saved while the job is on set 1, so the first shot opens on a preset of its own set instead
    // of the standard entry.
    savedPreset(QStringLiteral("Soft"));
    i_oEdit.setSpecialColorComposition(true);
    i_oEdit.setSpecialInkEmphasis(true);
    const struct {
        int set;
        const char *name;
    } shots[] = {{1, "special"}, {2, "special-clear-only"}};
    for (const auto &shot : shots) {
        useSet(shot.set);
        const auto made = tab();
        made->forceSpecialColorsetChanged();
        ColorWidgets::selectRows(made->getLimitGroup()->getLimitPanel()->getInkList(), {0});
        // Started afresh for each shot, so pages are compared within one panel; the same page may
        // look alike for both sets.
        QList<QImage> pictures;
        for (int i = 0; i < made->getTabPane()->count(); ++i) {
            SCOPED_TRACE(i);
            made->getTabPane()->setCurrentIndex(i);
            // The picture's name joins the shot and the page key, for example "special-pl___t209",
            // so the two sets do not write over each other's pictures.
            const QImage picture =
                saveShot(*made, QString::fromLatin1(shot.name) + QLatin1Char('-') +
                                    made->getTabPane()->widget(i)->objectName(),
                         QSize(900, 560));
            // The whole tab at its size, drawn (not one flat colour), with its title and its
            // own page: no two tabs give the same picture.
            EXPECT_EQ(picture.size(), QSize(900, 560) * made->devicePixelRatio());
            EXPECT_GT(colourCount(picture), 8);
            const QString title = made->getTabPane()->tabText(i);
            EXPECT_FALSE(title.isEmpty() || title.contains(QLatin1String("Undefined")));
            EXPECT_TRUE(made->getTabPane()->widget(i)->isVisible());
            // as_const stops the loop from detaching, and so copying, the list if its data is
            // shared.
            for (const QImage &other : std::as_const(pictures))
                EXPECT_NE(picture, other);
            pictures << picture;
        }
    }
}

} // namespace
} // namespace kelp::color
