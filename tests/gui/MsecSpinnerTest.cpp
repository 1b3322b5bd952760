// The time and count spinners and their labelled panels.
#include "GuiCoreTestSupport.h"
#include "NumericFieldTestSupport.h"
#include "gui/ui/MsecSpinner.h"
#include "gui/ui/MsecSpinnerEx.h"
#include "gui/ui/MsecSpinnerExPanel.h"
#include "gui/ui/MsecSpinnerExPanelFactory.h"
#include "gui/ui/SpinnerStepMenu.h"
#include "gui/ui/TimesSpinner.h"
#include "gui/ui/TimesSpinnerPanel.h"
#include "gui/ui/TimesSpinnerPanelFactory.h"

#include <QtGui/QAction>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>

#include <gtest/gtest.h>

#include <memory>

namespace kelp::gui {
namespace {

// Returns the entry texts in the order of the menu, group separators included.
QStringList msecSpinnerTestEntryTexts(QMenu *menu)
{
    QStringList texts;
    for (QAction *item : menu->actions())
        texts.append(item->text());
    return texts;
}

class MsecSpinnerTest : public numtest::NumericFixture {};

TEST_F(MsecSpinnerTest, SecondsAreRoundedToTheDecimals)
{
    MsecSpinner spinner(1);
    spinner.setSecond(1.26);
    // 1.26 is rounded, not cut, to one decimal, and reading gives the rounded 1.3 as well.
    EXPECT_EQ(spinner.getTextField()->text(), QStringLiteral("1.3"));
    EXPECT_DOUBLE_EQ(spinner.getSecond(), 1.3);
}

TEST_F(MsecSpinnerTest, TimesAreShownWholeAndTruncatedWhenRead)
{
    TimesSpinner spinner;
    spinner.setTimes(3);
    EXPECT_EQ(spinner.getTextField()->text(), QStringLiteral("3"));
    spinner.getTextField()->setText(QStringLiteral("2.7"));
    // The typed 2.7 is kept unrounded: getTimes cuts it to 2 while the field, which has no
    // decimals, rounds it to 3. So the number read and the number shown may differ by one.
    EXPECT_EQ(spinner.getTimes(), 2);
    EXPECT_EQ(spinner.getTextField()->text(), QStringLiteral("3"));
    spinner.getTextField()->setText(QStringLiteral("many"));
    // Unparsable text keeps the old value. The answer is still 2 because 2.7 was kept; had the
    // shown 3 been taken over, it would be 3 now.
    EXPECT_EQ(spinner.getTimes(), 2);
}

TEST_F(MsecSpinnerTest, StepMenuIsNotLoweredTo100)
{
    MsecSpinnerEx spinner(1);
    spinner.setMinimum(0.0);
    spinner.setMaximum(3000.0);
    QMenu *menu = spinner.getStepMenu()->prepare();
    // The entries run from 0.1, the finest step with one decimal, to 1,000, the last power of ten
    // within the maximum of 3000.
    EXPECT_EQ(msecSpinnerTestEntryTexts(menu), (QStringList{"0.1", "1", "10", "100", "1,000"}));
    // The last entry reads "1,000", so its group separator must not disturb the step that is set
    // from it.
    menu->actions().last()->trigger();
    EXPECT_EQ(spinner.getStepSize(), 1000.0);
    // An absent value empties the field instead of showing zero.
    spinner.setValue(std::nullopt);
    EXPECT_TRUE(spinner.getTextField()->text().isEmpty());
}

TEST_F(MsecSpinnerTest, PanelsShowZeroWithTheirUnitAndForwardFromTheInnerSpinner)
{
    // The observer has to outlive both panels, which are created with its address, so it is
    // declared first.
    coretest::RecordingObserver observer;
    std::unique_ptr<MsecSpinnerExPanel> seconds(
        MsecSpinnerExPanelFactory::getInstance()->create("sp___SEC", &observer, 1));
    std::unique_ptr<TimesSpinnerPanel> times(
        TimesSpinnerPanelFactory::getInstance()->create("sp___TIMES", &observer));
    EXPECT_EQ(seconds->getTextField()->text(), QStringLiteral("0.0"));
    EXPECT_EQ(seconds->getUnitLabel()->text(), QStringLiteral("s"));
    EXPECT_EQ(times->getTextField()->text(), QStringLiteral("0"));
    EXPECT_EQ(times->getUnitLabel()->text(), QStringLiteral("times"));
    seconds->setSecond(2.0);
    times->setTimes(4);
    // One event for each change, in the order of the calls, and each under the key of its panel.
    // The zeros shown at the start were not reported.
    ASSERT_EQ(observer.oHeard_l.size(), 2u);
    EXPECT_EQ(observer.oHeard_l[0].sSource, QStringLiteral("sp___SEC"));
    EXPECT_EQ(observer.oHeard_l[1].sSource, QStringLiteral("sp___TIMES"));
    MsecSpinnerExPanelFactory::disposeInstance();
    TimesSpinnerPanelFactory::disposeInstance();
}

} // namespace
} // namespace kelp::gui
