// The colour-adjust tab on presets of the sample profiles: which curve tabs a profile gets, the
// density and K-ratio tabs, the multi ink-limit arithmetic, a new preset made from the shown
// one, and the preset list.
#include "ColorTestSupport.h"

#include "color/ui/ColorAdjustGroups.h"
#include "color/ui/ColorCurvePanels.h"
#include "color/ui/ColorWidgets.h"
#include "color/ui/DensityPanels.h"
#include "color/ui/MultiLimitCurvePanel.h"

#include "printsettings/AbPropColorAdjust.h"
#include "printsettings/PropColorAdjustV1_2.h"

#include "settings/DeviceProfile.h"

#include "gui/ui/NumberSpinner.h"
#include "gui/ui/StoppableCheckBox.h"
#include "gui/ui/StoppableList.h"
#include "gui/ui/StoppableSlider.h"

#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>

#include <gtest/gtest.h>

namespace kelp::color {
namespace {

using namespace colortest;
using printsettings::AbPropColorAdjust;
using printsettings::AbPropCurve;

// Each test names a profile in i_oPrint and a preset in i_oEdit through target(), then reads the
// tab's widgets or works on the preset that open() returns. Edits go either to that preset
// directly or through a panel's own handlers, and the checks compare the two sides.
class CurveTabsTest : public ColorFixture {
protected:
    CurveTabsTest() : i_pnlAdjust(new ClColorAdjustPanel(&i_oTabs, QStringLiteral("pl___p100"), nullptr)) {}

    ClColorAdjustGroup *group() const { return static_cast<ClColorAdjustGroup *>(i_pnlAdjust->getGroup()); }
    // Gives null when the key has no widget of type T. Callers use the result without a check, so
    // a key constant must be paired with the panel class that stands under it.
    template <class T> T *content(const char *key) const
    {
        return dynamic_cast<T *>(group()->getContent(QLatin1String(key)));
    }
    // Object names in tab order, so comparing the list checks the order of the tabs as well as
    // which ones are there.
    QStringList curveTabs() const
    {
        QStringList keys;
        for (int i = 0; i < group()->getCurveTabs()->count(); ++i)
            keys.append(group()->getCurveTabs()->widget(i)->objectName());
        return keys;
    }
    // Targets the tab at a job naming the preset (none: the standard entry).
    void target(const QString &profile, const QString &preset = QString())
    {
        // The panel is handed the same two objects at every call and only the names in them
        // differ. They are therefore filled before forceSetTarget.
        i_oPrint.setDeviceProfileName(profile);
        i_oEdit.setColorAdjustFile(preset);
        i_pnlAdjust->forceSetTarget(&i_oEdit, &i_oPrint);
        i_pnlAdjust->forceDisp();
    }
    // Empty when no preset is open, as on the standard entry. The pointer shares ownership, so a
    // preset a test holds outlives the list's switch to another one.
    std::shared_ptr<AbPropColorAdjust> open() const
    {
        return std::dynamic_pointer_cast<AbPropColorAdjust>(
            i_pnlAdjust->getListPanel()->getOpenProperty());
    }

    // Must stay declared before i_pnlAdjust: members are built in this order, and the panel's
    // constructor takes the address of this widget.
    QTabWidget i_oTabs;
    ClColorAdjustPanel *i_pnlAdjust;
};

TEST_F(CurveTabsTest, ProfileChoosesTheCurveTabs)
{
    // The tab names expected below hold for major version 2 only, so a changed sample profile
    // stops the test here.
    ASSERT_EQ(colorProfile(kV2Profile)->getMajorVersion(), 2);
    target(kV2Profile);
    const QStringList v2 = curveTabs();
    // Checked whether or not the profile supports gray balance; the full list is compared only
    // when it does, because pl___p112 is then the second tab.
    EXPECT_EQ(v2.first(), QStringLiteral("pl___p113s"));
    if (colorProfile(kV2Profile)->isSupportGrayBalance()) {
        EXPECT_EQ(v2, QStringList({QStringLiteral("pl___p113s"), QStringLiteral("pl___p112")}));
    }
    // Noted before the switch of profile, to be compared with the density pane after it.
    const int densityTabs = group()->getDensityTabs()->count();
    QWidget *firstDensity = group()->getDensityTabs()->widget(0);

    target(kV3Profile);
    QStringList v3{QStringLiteral("pl___p113m"), QStringLiteral("pl___p117")};
    if (colorProfile(kV3Profile)->isSupportGrayBalance())
        v3.append(QStringLiteral("pl___p112"));
    EXPECT_EQ(curveTabs(), v3);
    // Only the curve pane is rebuilt.
    EXPECT_EQ(group()->getDensityTabs()->count(), densityTabs);
    // Compares the widget itself, not its name: a pane built anew could carry the same names and
    // the same count.
    EXPECT_EQ(group()->getDensityTabs()->widget(0), firstDensity);
    EXPECT_EQ(group()->getRatioTabs()->count(), 2);
}

// The single-limit panel is still there on this profile but has no inks, neither in its map nor as
// rows of its list. The update button does not depend on that: it follows whether a preset is
// open.
TEST_F(CurveTabsTest, SingleLimitTabHasNoInksOnANewerProfileAndUpdateNeedsAPreset)
{
    savedPreset(kV3Profile, QStringLiteral("Wide"));
    target(kV3Profile, QStringLiteral("Wide"));
    ASSERT_TRUE(open());
    auto *single = content<LimitCurvePanel>(ClColorAdjustGroup::PNL_C_LMT);
    EXPECT_TRUE(single->getInkNames().isEmpty());
    EXPECT_EQ(single->getInkList()->model()->rowCount(), 0);
    EXPECT_TRUE(group()->getUpdateButton()->isEnabled());

    target(kV3Profile);
    EXPECT_FALSE(open());
    EXPECT_FALSE(group()->getUpdateButton()->isEnabled());
}

// The standard entry opens no preset, yet its tabs show the profile's inks and curves, greyed:
// the ink-limit tab lists every ink with a curve, the K-ratio tabs their two curves, and
// nothing can be changed or saved there. A preset added from it starts from those curves and is
// editable.
TEST_F(CurveTabsTest, StandardEntryShowsTheInksAndCurvesReadOnly)
{
    target(kV2Profile);
    EXPECT_FALSE(open()) << "the standard entry opens no preset";
    auto *single = content<LimitCurvePanel>(ClColorAdjustGroup::PNL_C_LMT);
    auto *kIll = content<IllKRatioCurvePanel>(ClColorAdjustGroup::PNL_K_ILL);
    const QList<int> inks = single->getInkNames().keys();
    ASSERT_GE(inks.size(), 4);
    EXPECT_EQ(single->getInkList()->model()->rowCount(), inks.size());
    // One check per ink, with the ink code printed on failure, so a single missing curve can be
    // told from a profile that loaded none.
    for (int ink : inks)
        EXPECT_TRUE(single->getCurveData(ink, false).has_value()) << ink;
    EXPECT_EQ(kIll->getInkNames().size(), 2);
    EXPECT_FALSE(single->isEnabled());
    EXPECT_FALSE(kIll->isEnabled());
    EXPECT_FALSE(group()->getUpdateButton()->isEnabled());
    EXPECT_TRUE(color()->getPropertyIterator(kV2Profile).isEmpty()) << "nothing is saved";

    i_pnlAdjust->getListPanel()->getNameField()->setText(QStringLiteral("Mine"));
    // Runs the add handler directly instead of pressing the button. The new preset is read on the
    // next line, so the add must have finished when this call returns.
    i_pnlAdjust->getListPanel()->_processAddActionPerformed();
    const auto mine = open();
    ASSERT_TRUE(mine);
    EXPECT_TRUE(single->isEnabled());
    EXPECT_TRUE(group()->getUpdateButton()->isEnabled());
    EXPECT_EQ(single->getInkNames().keys(), inks);
    // The preset's stored curve must equal the one the panel shows, which ties the new preset to
    // the display and not just to a list of inks.
    EXPECT_EQ(mine->getCurve(AbPropCurve::getLimitCurvKey(inks.first())),
              *single->getCurveData(inks.first(), false));
}

TEST_F(CurveTabsTest, BlackDensityRechecksTheKRatioOfItsPartOnly)
{
    savedPreset(kV2Profile, QStringLiteral("Dense"));
    target(kV2Profile, QStringLiteral("Dense"));
    const auto preset = open();
    ASSERT_TRUE(preset);
    // Both flags start out true, so that one falling and the other staying shows which part the
    // density change reached.
    preset->setValidIllRatio(true);
    preset->setValidImgRatio(true);
    auto *ill = content<IllDensityPanel>(ClColorAdjustGroup::PNL_D_ILL);
    auto *kIll = content<IllKRatioCurvePanel>(ClColorAdjustGroup::PNL_K_ILL);
    auto *kImg = content<ImgKRatioCurvePanel>(ClColorAdjustGroup::PNL_K_IMG);
    ill->setDensity(AbPropColorAdjust::COLOR_BLACK, 5);
    EXPECT_FALSE(preset->isValidIllRatio());
    EXPECT_TRUE(preset->isValidImgRatio());
    EXPECT_FALSE(kIll->getValidBox()->isEnabled());
    EXPECT_FALSE(kIll->getValidBox()->isChecked());
    // 5 -> 10 asks nothing: a validity set meanwhile stays.
    preset->setValidIllRatio(true);
    // The flag was just set by hand against the density rule. A recheck at this step would clear
    // it again, so its survival proves that a move between two non-zero densities triggers none.
    ill->setDensity(AbPropColorAdjust::COLOR_BLACK, 10);
    EXPECT_TRUE(preset->isValidIllRatio());
    // Back to 0 asks again: the box may be used once more.
    ill->setDensity(AbPropColorAdjust::COLOR_BLACK, 0);
    // Only the use of the boxes is checked here, not whether they are ticked.
    EXPECT_TRUE(kIll->getValidBox()->isEnabled());
    EXPECT_TRUE(kImg->getValidBox()->isEnabled());
}

TEST_F(CurveTabsTest, StoredTypeOutsideTheRangesShowsMiddle)
{
    savedPreset(kV2Profile, QStringLiteral("Typed"));
    target(kV2Profile, QStringLiteral("Typed"));
    const auto preset = open();
    // 7 is the value outside the ranges; the 1 for magenta is the counter-example, which must be
    // shown unchanged.
    preset->setImgColorDensityType(AbPropColorAdjust::COLOR_CYAN, 7);
    preset->setImgColorDensityType(AbPropColorAdjust::COLOR_MAGENTA, 1);
    auto *img = content<ImgDensityPanel>(ClColorAdjustGroup::PNL_D_IMG);
    // The types were written straight into the preset, past the panel, so the panel is given the
    // same preset again before its shown types are read.
    img->forceSetTarget(preset);
    EXPECT_EQ(img->getColorComponent(AbPropColorAdjust::COLOR_CYAN)->getShownType(), 2);
    EXPECT_EQ(img->getColorComponent(AbPropColorAdjust::COLOR_MAGENTA)->getShownType(), 1);
}

TEST_F(CurveTabsTest, MultiLimitPercentages)
{
    struct Case {
        const char *what;
        std::function<void(MultiLimitCurvePanel &)> act;
        int primaryY;
        std::optional<int> tertiaryY;
    };
    savedPreset(kV3Profile, QStringLiteral("Limits"));
    target(kV3Profile, QStringLiteral("Limits"));
    const auto preset = open();
    ASSERT_TRUE(preset);
    auto *multi = content<MultiLimitCurvePanel>(ClColorAdjustGroup::PNL_C_MLM);
    multi->forceDisp();
    gui::StoppableList *list = multi->getInkList();
    ASSERT_GT(list->model()->rowCount(), 0);
    // The list has to be listening before the row is chosen, because the ink read from getTarget
    // below comes from that choice.
    list->startListener();
    ColorWidgets::selectListRow(list, 0);
    ASSERT_TRUE(multi->getTarget());
    const int ink = *multi->getTarget();
    // The height of the limit curve's last control point, at input 255. Index 1 is the primary
    // limit and index 2 the tertiary one.
    const auto endY = [&](int index) {
        return preset->getControls(AbPropCurve::getLimitCtrlKey(ink, index))->value(255).y();
    };
    multi->getPrimarySpinner()->setValue(100.0);
    multi->_processPrimaryColorAdjustValue();
    // This preset's output runs to 65535, so 100 % is stored as that; the eight-bit test below
    // gets 255 for the same percentage.
    EXPECT_EQ(endY(1), 65535);
    EXPECT_EQ(multi->getPrimaryPercent(ink), 100.0);
}

TEST_F(CurveTabsTest, MultiLimitOnEightBitOutput)
{
    // A 0 .. 255 preset bound to a profile with two limits per ink.
    const auto preset = std::make_shared<printsettings::PropColorAdjustV1_2>(
        i_ctlrCl.get(), QStringLiteral("Narrow"), colorProfile(kV3Profile));
    // The stored numbers below are all shares of 255, so the test stops if the preset has another
    // output range.
    ASSERT_EQ(preset->getOutputMax(), 255);
    // Declared before the panel so that it is destroyed after it. A Qt parent deletes its
    // children, and a panel on the stack must not be deleted by a tab widget that goes first.
    QTabWidget tabs;
    MultiLimitCurvePanel multi(nullptr, QStringLiteral("pl___p113m"), &tabs);
    multi.forceSetTarget(preset);
    multi.forceDisp();
    gui::StoppableList *list = multi.getInkList();
    ASSERT_GT(list->model()->rowCount(), 0);
    list->startListener();
    // Clearing the selection first makes choosing row 0 a real change, so the panel loads its
    // fields again from the stored points instead of keeping what was typed.
    const auto reselect = [&]() {
        ColorWidgets::selectListRow(list, -1);
        ColorWidgets::selectListRow(list, 0);
    };
    reselect();
    ASSERT_TRUE(multi.getTarget());
    const int ink = *multi.getTarget();
    const auto endY = [&](int index) {
        return preset->getControls(AbPropCurve::getLimitCtrlKey(ink, index))->value(255).y();
    };
    // The listener is off while the value is set, so the handler runs once, by the explicit call,
    // and not also through the spinner's own signal.
    const auto typePrimary = [&](double percent) {
        multi.getPrimarySpinner()->stopListener();
        multi.getPrimarySpinner()->setValue(percent);
        multi.getPrimarySpinner()->startListener();
        multi._processPrimaryColorAdjustValue();
    };
    const auto typeTertiary = [&](double percent) {
        multi.getTertiarySpinner()->stopListener();
        multi.getTertiarySpinner()->setValue(percent);
        multi.getTertiarySpinner()->startListener();
        multi._processTertiaryColorAdjustValue();
    };

    typePrimary(100.0);
    EXPECT_EQ(endY(1), 255);

    // 0.1 % from the slider stores round(0.255) = 0; shown as 0.1 until reselected.
    multi.getPrimarySlider()->stopListener();
    multi.getPrimarySlider()->setValue(1);
    multi.getPrimarySlider()->startListener();
    multi._processPrimaryColorAdjust();
    EXPECT_EQ(endY(1), 0);
    EXPECT_DOUBLE_EQ(multi.getPrimarySpinner()->getNumber(), 0.1);
    reselect();
    EXPECT_DOUBLE_EQ(multi.getPrimarySpinner()->getNumber(), 0.0);

    // Primary 80 %, tertiary 60 %: 191 stored, shown as 599.2 tenths.
    typePrimary(80.0);
    // The tertiary limit is stored as a share of the primary: 60 / 80 = 0.75, and 0.75 * 255 =
    // 191.25 gives 191. Reading it back gives 191 / 255 * 80 = 59.92 %, which the slider, counting
    // in tenths, cuts to 599. The primary is a plain share of the range: 0.8 * 255 = 204.
    typeTertiary(60.0);
    EXPECT_EQ(endY(1), 204);
    EXPECT_EQ(endY(2), 191);
    reselect();
    EXPECT_EQ(multi.getTertiarySlider()->value(), 599);
    EXPECT_NEAR(multi.getTertiarySpinner()->getNumber(), 59.92, 0.05);

    // A tertiary above the primary snaps back to it.
    typeTertiary(95.0);
    EXPECT_DOUBLE_EQ(multi.getTertiarySpinner()->getNumber(), 80.0);
    // 255 means equal to the primary, not 100 %: the snapped 80 % is 80 / 80 of it.
    EXPECT_EQ(endY(2), 255);
}

TEST_F(CurveTabsTest, NewPresetCopiesEveryTabsValues)
{
    savedPreset(kV2Profile, QStringLiteral("Base"));
    target(kV2Profile, QStringLiteral("Base"));
    const auto base = open();
    ASSERT_TRUE(base);
    const QList<int> inks = content<LimitCurvePanel>(ClColorAdjustGroup::PNL_C_LMT)->getInkNames().keys();
    ASSERT_FALSE(inks.isEmpty());
    // A flat curve of 256 entries, with control points at the same height to match. The values set
    // from here on differ from one another, and the two validity flags are opposite, so a value
    // copied into the wrong field shows. The test does not save Base afterwards, so the copy has
    // to come from the open preset and not from its file.
    base->setCurve(AbPropCurve::getLimitCurvKey(inks.first()), CurveData(256, 77));
    base->setControls(AbPropCurve::getLimitCtrlKey(inks.first()),
                      CurveControls{{0, {0, 77}}, {255, {255, 77}}});
    base->setInterpolationType(AbPropCurve::getLimitSuppKey(inks.first()), AbPropCurve::SUPP_SPLINE);
    base->setDensityAll(15);
    base->setIllContrast(-20);
    base->setImgColorDensityType(AbPropColorAdjust::COLOR_YELLOW, 3);
    base->setCurve(AbPropColorAdjust::getIllRaitoCurvKey(AbPropColorAdjust::RATIO_MIX), CurveData(256, 9));
    base->setValidIllRatio(true);
    base->setValidImgRatio(false);

    i_pnlAdjust->getListPanel()->getNameField()->setText(QStringLiteral("Copy"));
    i_pnlAdjust->getListPanel()->_processAddActionPerformed();
    // Adding also moves the job to the new preset, which is why open() returns the copy next.
    EXPECT_EQ(i_oEdit.getColorAdjustFile(), QStringLiteral("Copy"));
    const auto copy = open();
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->getName(), QStringLiteral("Copy"));
    EXPECT_EQ(copy->getCurve(AbPropCurve::getLimitCurvKey(inks.first())), CurveData(256, 77));
    EXPECT_EQ(copy->getInterpolationType(AbPropCurve::getLimitSuppKey(inks.first())),
              AbPropCurve::SUPP_SPLINE);
    EXPECT_EQ(copy->getDensityAll(), 15);
    EXPECT_EQ(copy->getIllContrast(), -20);
    EXPECT_EQ(copy->getImgColorDensityType(AbPropColorAdjust::COLOR_YELLOW), 3);
    EXPECT_EQ(copy->getCurve(AbPropColorAdjust::getIllRaitoCurvKey(AbPropColorAdjust::RATIO_MIX)),
              CurveData(256, 9));
    EXPECT_TRUE(copy->isValidIllRatio());
    EXPECT_FALSE(copy->isValidImgRatio());
    // The add itself writes the file; no update is pressed in this test.
    EXPECT_TRUE(QFile::exists(copy->getPath()));
}

TEST_F(CurveTabsTest, PresetListRules)
{
    savedPreset(kV2Profile, QStringLiteral("Kept"));
    AbColorAdjustListPanel *list = i_pnlAdjust->getListPanel();
    // A name the list lacks shows the standard entry and stays in the job.
    target(kV2Profile, QStringLiteral("Gone"));
    EXPECT_EQ(list->getList()->getSelectedIndex(), 0);
    EXPECT_EQ(ColorWidgets::listItems(list->getList()).first(), QStringLiteral("Standard"));
    EXPECT_EQ(i_oEdit.getColorAdjustFile(), QStringLiteral("Gone"));
    // The stored name matches ignoring case.
    target(kV2Profile, QStringLiteral("KEPT"));
    // value() gives an empty string for an index outside the list, so a lost selection fails the
    // comparison instead of reading past the end.
    EXPECT_EQ(ColorWidgets::listItems(list->getList()).value(list->getList()->getSelectedIndex()),
              QStringLiteral("Kept"));
    EXPECT_TRUE(list->getRemoveButton()->isEnabled());

    // The standard entry's name in another case is refused.
    list->getNameField()->setText(QStringLiteral("STANDARD"));
    list->_processAddActionPerformed();
    EXPECT_FALSE(color()->isExistProperty(kV2Profile, QStringLiteral("STANDARD")));

    // An uninstalled profile: standard entry, list and add disabled.
    target(QStringLiteral("NoSuchProfile"), QStringLiteral("Kept"));
    // Kept does exist, but under another profile, so its name in the job must not select anything
    // here.
    EXPECT_EQ(list->getList()->getSelectedIndex(), 0);
    EXPECT_FALSE(list->getAddButton()->isEnabled());
    // Passes when either the list or the widget around it is disabled.
    EXPECT_FALSE(list->getList()->parentWidget()->isEnabled() && list->getList()->isEnabled());
    EXPECT_FALSE(list->getRemoveButton()->isEnabled());
}

TEST_F(CurveTabsTest, SeparationTabEditsInkFourOnly)
{
    QTabWidget tabs;
    SpColorAdjustPanel separation(&tabs, QStringLiteral("pl___p100"), nullptr);
    savedPreset(kSepProfile, QStringLiteral("Sep"));
    i_oPrint.setDeviceProfileName(kSepProfile);
    // The separation tab takes its preset from this name in the job, not from the colour-adjust
    // name that target() sets.
    i_oEdit.setSeparationAdjustFile(QStringLiteral("Sep"));
    separation.forceSetTarget(&i_oEdit, &i_oPrint);
    separation.forceDisp();
    auto *group = static_cast<SpColorAdjustGroup *>(separation.getGroup());
    auto *tab = dynamic_cast<SeparationCurvePanel *>(group->getSeparationTab());
    ASSERT_NE(tab, nullptr);
    ASSERT_TRUE(tab->getPreset());
    EXPECT_EQ(tab->getTargets(), QList<int>({4}));
    EXPECT_EQ(tab->getInkNames().keys(), QList<int>({4}));
    // The curve's present height at 128, so that the drag starts from a point lying on the curve.
    const int y = tab->getPreset()->getCurve(AbPropCurve::getLimitCurvKey(4))->at(128);
    tab->setControlPoint(QPoint(128, y));
    tab->movingControlPoint(QPoint(128, 160));
    // The drag is ended before the preset is read. The same x is kept throughout, so entry 128
    // must hold exactly the new height of 160.
    tab->releaseControlPoint();
    EXPECT_EQ(tab->getPreset()->getCurve(AbPropCurve::getLimitCurvKey(4))->at(128), 160);
}

} // namespace
} // namespace kelp::color
