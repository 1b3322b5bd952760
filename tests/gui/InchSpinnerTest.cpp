// The length spinners: millimetres in and out, rounding and limits in the shown unit, the inch
// step menu, and the factories that pick the unit from the environment.
#include "GuiCoreTestSupport.h"
#include "NumericFieldTestSupport.h"
#include "gui/ui/InchSpinner.h"
#include "gui/ui/InchSpinnerEx.h"
#include "gui/ui/InchSpinnerExPanel.h"
#include "gui/ui/LengthSpinnerExFactory.h"
#include "gui/ui/LengthSpinnerExPanelFactory.h"
#include "gui/ui/LengthSpinnerFactory.h"
#include "gui/ui/LengthUnitLabelFactory.h"
#include "gui/ui/MmSpinner.h"
#include "gui/ui/MmSpinnerEx.h"
#include "gui/ui/MmSpinnerExPanel.h"
#include "gui/ui/SpinnerStepMenu.h"

#include <QtCore/QLocale>
#include <QtGui/QAction>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace kelp::gui {
namespace {

// Returns the entry texts in menu order. If checked is given, it receives the text of the checked
// entry; it stays untouched when no entry is checked, and the last one wins if there are several.
QStringList inchSpinnerTestEntryTexts(QMenu *menu, QString *checked = nullptr)
{
    QStringList texts;
    for (QAction *item : menu->actions()) {
        texts.append(item->text());
        if (checked && item->isChecked())
            *checked = item->text();
    }
    return texts;
}

class InchSpinnerTest : public numtest::NumericFixture {};

TEST_F(InchSpinnerTest, InchSpinnerShowsInchesAndGivesMillimetres)
{
    InchSpinner spinner(2);
    spinner.setLength(25.4);
    EXPECT_EQ(spinner.getTextField()->text(), QStringLiteral("1.00"));
    EXPECT_DOUBLE_EQ(spinner.getLength(), 25.4);
    spinner.setLength(10.0);
    // 10 mm are 0.3937 inch, shown as 0.39. Reading back converts the rounded number, 0.39 * 25.4
    // = 9.906, so a length set in millimetres need not come back unchanged.
    EXPECT_EQ(spinner.getTextField()->text(), QStringLiteral("0.39"));
    EXPECT_NEAR(spinner.getLength(), 9.906, 1e-9);
}

TEST_F(InchSpinnerTest, InchLimitsAreConvertedAndClampInInches)
{
    InchSpinner spinner(2);
    spinner.setMinimum(0.0);
    spinner.setMaximum(1000.0);
    // The limit is rounded like a value: 1000 mm are 39.3701 inch, kept as 39.37, which reads back
    // as 999.998 mm.
    EXPECT_NEAR(spinner.getMaximum(), 39.37 * 25.4, 1e-9);
    spinner.getTextField()->setText(QStringLiteral("50"));
    // No Enter is sent after the text is set, yet reading the length must already give the clamped
    // 39.37 instead of 50. The field is looked at only after this read, when it must show the
    // corrected value.
    EXPECT_NEAR(spinner.getLength(), 39.37 * 25.4, 1e-9);
    EXPECT_EQ(spinner.getTextField()->text(), QStringLiteral("39.37"));
}

TEST_F(InchSpinnerTest, MmSpinnerRoundsToItsDecimalsAndKeepsValueForBadText)
{
    MmSpinner spinner(1);
    spinner.setLength(12.34);
    EXPECT_EQ(spinner.getTextField()->text(), QStringLiteral("12.3"));
    spinner.getTextField()->setText(QStringLiteral("oops"));
    // Text that does not parse leaves the last value in force, and that is the rounded 12.3, not
    // the 12.34 once set.
    EXPECT_DOUBLE_EQ(spinner.getLength(), 12.3);
}

// The extended spinners the program builds: lengths and limits in millimetres, rounded and
// clamped in the shown unit.
TEST_F(InchSpinnerTest, ExtendedSpinnersConvertLengthsAndLimitsToTheirUnit)
{
    // The members mix units: shown, capped and floored are in the unit of the spinner, while
    // length, maximum and minimum are in millimetres. Widgets cannot be copied, so a case carries
    // a function that builds its spinner.
    struct Case {
        const char *name;
        std::function<std::unique_ptr<AbLengthSpinnerEx>()> make;
        double shown;   // 10 mm
        double length;  // read back
        double maximum; // a limit of 1000 mm read back
        double minimum; // a limit of 10 mm read back
        double capped;  // 1200 typed
        double floored; // 0.1 typed
    };
    const Case cases[] = {
        {"inch", [] { return std::make_unique<InchSpinnerEx>(2); }, 0.39, 0.39 * 25.4,
         39.37 * 25.4, 0.39 * 25.4, 39.37, 0.39},
        {"mm", [] { return std::make_unique<MmSpinnerEx>(2); }, 10.0, 10.0, 1000.0, 10.0,
         1000.0, 10.0},
    };
    // The expected text is formed with the locale, since 1000 may carry a group separator, as in
    // 1,000.00.
    const auto text = [](double value) { return QLocale().toString(value, 'f', 2); };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<AbLengthSpinnerEx> spinner = c.make();
        spinner->setLength(10.0);
        EXPECT_EQ(spinner->getTextField()->text(), text(c.shown));
        EXPECT_NEAR(spinner->getLength(), c.length, 1e-9);
        // In inches this limit becomes 0.39, the very number the spinner shows for 10 mm, so value
        // and minimum coincide after rounding.
        spinner->setMinimum(10.0);
        spinner->setMaximum(1000.0);
        EXPECT_NEAR(spinner->getMaximum(), c.maximum, 1e-9);
        EXPECT_NEAR(spinner->getMinimum(), c.minimum, 1e-9);
        spinner->getTextField()->setText(QStringLiteral("1200"));
        EXPECT_NEAR(spinner->getLength(), c.maximum, 1e-9);
        EXPECT_EQ(spinner->getTextField()->text(), text(c.capped));
        // 0.1 lies below both minimums, 0.39 inch and 10 mm, so one typed text serves both cases;
        // the same holds for 1200 above the maximums.
        spinner->getTextField()->setText(QStringLiteral("0.1"));
        EXPECT_NEAR(spinner->getLength(), c.minimum, 1e-9);
        EXPECT_EQ(spinner->getTextField()->text(), text(c.floored));
    }
}

// The tool tip a panel is given reaches the panel, its spinner, the spinner's field and the
// unit label, so it shows wherever the mouse rests.
TEST_F(InchSpinnerTest, PanelToolTipReachesThePanelAndEveryPart)
{
    for (int unit : {0, 1}) {
        SCOPED_TRACE(unit);
        useLengthUnit(unit);
        // Declared before the panel so that it is destroyed after it, as the panel is created with
        // its address.
        coretest::RecordingObserver observer;
        std::unique_ptr<AbLengthSpinnerExPanel> panel(
            LengthSpinnerExPanelFactory::getInstance()->create("sp___TIP", &observer, 1));
        panel->setToolTipText(QStringLiteral("Width"));
        EXPECT_EQ(panel->toolTip(), QStringLiteral("Width"));
        EXPECT_EQ(panel->getSpinner()->toolTip(), QStringLiteral("Width"));
        EXPECT_EQ(panel->getTextField()->toolTip(), QStringLiteral("Width"));
        EXPECT_EQ(panel->getUnitLabel()->toolTip(), QStringLiteral("Width"));
        LengthSpinnerExPanelFactory::disposeInstance();
    }
}

TEST_F(InchSpinnerTest, StepMenusOfTheExtendedSpinners)
{
    {
        SCOPED_TRACE("inch: the fixed inch steps, the current one checked");
        InchSpinnerEx spinner(2);
        // The step must be set before prepare, which returns the menu with the entry for the
        // current step checked.
        spinner.setStepSize(0.5);
        QString checked;
        EXPECT_EQ(inchSpinnerTestEntryTexts(spinner.getStepMenu()->prepare(), &checked),
                  (QStringList{"0.25", "0.5", "1", "10", "100"}));
        EXPECT_EQ(checked, QStringLiteral("0.5"));
    }
    {
        SCOPED_TRACE("mm: powers of ten up to 100");
        MmSpinnerEx spinner(1);
        spinner.setMinimum(0.0);
        spinner.setMaximum(2000.0);
        // One decimal puts the lowest entry at 0.1. The maximum of 2000 would leave room for
        // 1,000, but the millimetre menu ends at 100, unlike that of MsecSpinnerEx.
        EXPECT_EQ(inchSpinnerTestEntryTexts(spinner.getStepMenu()->prepare()),
                  (QStringList{"0.1", "1", "10", "100"}));
    }
}

TEST_F(InchSpinnerTest, FactoriesBuildForTheEnvironmentsUnit)
{
    coretest::RecordingObserver observer;
    struct Case { int unit; bool inch; const char *label; };
    // Unit 0 stands for millimetres and unit 1 for inches. The factories are not disposed between
    // the two rounds, so a unit remembered from the first round would fail the second.
    for (const Case &c : {Case{0, false, "mm"}, Case{1, true, "inch"}}) {
        SCOPED_TRACE(c.unit);
        useLengthUnit(c.unit);
        std::unique_ptr<AbLengthSpinner> plain(
            LengthSpinnerFactory::getInstance()->create("sp___LEN", &observer, 2));
        std::unique_ptr<AbLengthSpinnerEx> ex(
            LengthSpinnerExFactory::getInstance()->create("sp___LENEX", &observer, 2));
        std::unique_ptr<QLabel> label(LengthUnitLabelFactory::getInstance()->create("lb___X"));
        // The factories return the common base type, so the cast is what tells the inch spinner
        // from the millimetre one; it gives null for the latter.
        EXPECT_EQ(dynamic_cast<InchSpinner *>(plain.get()) != nullptr, c.inch);
        EXPECT_EQ(dynamic_cast<InchSpinnerEx *>(ex.get()) != nullptr, c.inch);
        EXPECT_EQ(label->text(), QString::fromLatin1(c.label));
        EXPECT_EQ(label->objectName(), QStringLiteral("lb___X"));
        // 25.4 mm is exact with two decimals in either unit, as 25.40 mm or 1.00 inch, so the
        // length must come back without rounding loss.
        plain->setLength(25.4);
        EXPECT_DOUBLE_EQ(plain->getLength(), 25.4);
    }
    // The factories are reached through a shared instance, so it is given up here rather than
    // carried into later tests.
    LengthSpinnerFactory::disposeInstance();
    LengthSpinnerExFactory::disposeInstance();
    LengthUnitLabelFactory::disposeInstance();
}

TEST_F(InchSpinnerTest, PanelFactoryEventsComeFromTheInnerSpinnerNamedByTheKey)
{
    coretest::RecordingObserver observer;
    useLengthUnit(1);
    std::unique_ptr<AbLengthSpinnerExPanel> panel(
        LengthSpinnerExPanelFactory::getInstance()->create("sp___PANEL", &observer, 2));
    EXPECT_NE(dynamic_cast<InchSpinnerExPanel *>(panel.get()), nullptr);
    EXPECT_EQ(panel->getUnitLabel()->text(), QStringLiteral("inch"));
    panel->setLength(50.8);
    // Setting the length once must be heard exactly once, and under the key given to create,
    // although the event starts at the spinner inside the panel.
    ASSERT_EQ(observer.oHeard_l.size(), 1u);
    EXPECT_EQ(observer.oHeard_l[0].sSource, QStringLiteral("sp___PANEL"));
    EXPECT_EQ(panel->getTextField()->text(), QStringLiteral("2.00"));
    panel->setEnabled(false);
    EXPECT_FALSE(panel->getSpinner()->isEnabled());
    // The panel hands its disabling to the spinner only; the unit label stays enabled.
    EXPECT_TRUE(panel->getUnitLabel()->isEnabled());
    LengthSpinnerExPanelFactory::disposeInstance();
}

} // namespace
} // namespace kelp::gui
