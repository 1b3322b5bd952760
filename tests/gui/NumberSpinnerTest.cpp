// The number spinner: corrections by its own limit check and what its listeners hear of them,
// the step caps, the step menu and the emptied field of the extended spinner.
#include "GuiCoreTestSupport.h"
#include "NumericFieldTestSupport.h"
#include "gui/ui/NumberSpinner.h"
#include "gui/ui/NumberSpinnerEx.h"
#include "gui/ui/NumberSpinnerExFactory.h"
#include "gui/ui/NumberSpinnerFactory.h"
#include "gui/ui/SpinnerStepMenu.h"

#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>

#include <gtest/gtest.h>

#include <memory>

namespace kelp::gui {
namespace {

using coretest::RecordingListener;

// Collects the entry texts in menu order and, if checked is given, the text of the checked entry.
// When none is checked the string keeps what it held before.
QStringList numberSpinnerTestEntryTexts(QMenu *menu, QString *checked = nullptr)
{
    QStringList texts;
    for (QAction *item : menu->actions()) {
        texts.append(item->text());
        if (checked && item->isChecked())
            *checked = item->text();
    }
    return texts;
}

// Selects the old text first so that the typed one replaces it instead of being added to it. The
// Return key goes to the spinner, not to its field.
void typeAndEnter(NumberSpinner &spinner, const QString &text)
{
    spinner.getTextField()->selectAll();
    QTest::keyClicks(spinner.getTextField(), text);
    QTest::keyClick(&spinner, Qt::Key_Return);
}

class NumberSpinnerTest : public numtest::NumericFixture {};

TEST_F(NumberSpinnerTest, NewSpinnerShowsZeroWithItsDecimalsAndStepOne)
{
    NumberSpinner spinner(2);
    EXPECT_EQ(spinner.getTextField()->text(), QStringLiteral("0.00"));
    EXPECT_EQ(spinner.getNumber(), 0.0);
    EXPECT_EQ(spinner.getStepSize(), 1.0);
}

TEST_F(NumberSpinnerTest, TypedValueBeyondMaximumIsCorrectedAndHeardTwiceCorrected)
{
    NumberSpinner spinner(1);
    auto listener = std::make_shared<RecordingListener>();
    spinner.addListener(listener);
    spinner.setMinimum(0.0);
    spinner.setMaximum(10.0);
    spinner.startListener();
    std::vector<double> heardValues;
    // Reads the number from the spinner while the event is being delivered, because counting
    // events would not show which value a listener finds at that moment.
    struct ValueListener final : IfComponentListener {
        std::vector<double> *values;
        NumberSpinner *spinner;
        void notify(QObject *, const ComponentEvent &) override
        {
            values->push_back(spinner->getNumber());
        }
    };
    auto values = std::make_shared<ValueListener>();
    values->values = &heardValues;
    values->spinner = &spinner;
    // Listening is stopped while the second listener is added and then started again, so both are
    // active when the text is typed.
    spinner.stopListener();
    spinner.addListener(values);
    spinner.startListener();

    typeAndEnter(spinner, QStringLiteral("12"));

    EXPECT_EQ(spinner.getNumber(), 10.0);
    EXPECT_EQ(spinner.getTextField()->text(), QStringLiteral("10.0"));
    // Two events arrive for one entry, and at both the spinner already holds the corrected 10.0;
    // no listener gets to see the 12.
    EXPECT_EQ(heardValues, (std::vector<double>{10.0, 10.0}));
    ASSERT_EQ(listener->oHeard_l.size(), 2u);
    EXPECT_EQ(listener->oHeard_l[0].oEvent.eType, ComponentEvent::Type::StateChanged);
}

TEST_F(NumberSpinnerTest, LimitChecksFollowThePreviousValue)
{
    {
        SCOPED_TRACE("resting on a minimum with more decimals, stepping down lands on it rounded");
        NumberSpinner spinner(1);
        spinner.setMinimum(0.05);
        spinner.setMaximum(10.0);
        spinner.setValue(0.05);
        spinner.setStepSize(1.0);
        spinner.stepBy(-1);
        // One step down from 0.05 would give -0.95. Since the previous value was the minimum
        // itself, the result is that minimum rounded to one decimal, 0.1.
        EXPECT_DOUBLE_EQ(spinner.getNumber(), 0.1);
    }
    {
        SCOPED_TRACE("coming from elsewhere, a value below the minimum becomes the minimum");
        NumberSpinner spinner(1);
        spinner.setValue(3.0);
        spinner.setMinimum(0.05);
        spinner.setValue(-4.0);
        // Here the previous value was 3.0, so the correction gives the minimum as it was set,
        // 0.05, without rounding it to the one decimal of the spinner.
        EXPECT_DOUBLE_EQ(spinner.getNumber(), 0.05);
    }
    {
        SCOPED_TRACE("a maximum not above the minimum is not applied");
        NumberSpinner spinner;
        spinner.setMinimum(5.0);
        spinner.setMaximum(5.0);
        spinner.setValue(8.0);
        // With both limits at 5 the maximum has no effect, so 8 passes unchanged.
        EXPECT_EQ(spinner.getNumber(), 8.0);
    }
    {
        SCOPED_TRACE("an arrow press past the maximum is corrected");
        NumberSpinner spinner;
        spinner.setMinimum(0.0);
        spinner.setMaximum(3.0);
        spinner.setValue(3.0);
        spinner.stepBy(1);
        EXPECT_EQ(spinner.getNumber(), 3.0);
    }
}

TEST_F(NumberSpinnerTest, UnparsableOrEmptyTextKeepsTheValue)
{
    // Qt's own conversion accepts "nan" as a number, so it has to be refused separately from text
    // such as "abc".
    for (const QString &typed : {QStringLiteral("abc"), QStringLiteral("nan"), QString()}) {
        SCOPED_TRACE(typed.toStdString());
        NumberSpinner spinner(1);
        spinner.setValue(4.0);
        spinner.getTextField()->setText(typed);
        EXPECT_FALSE(spinner.commitEdit());
        // After the failed commit, Enter must restore the field to the last valid value, formatted
        // with its decimal.
        QTest::keyClick(&spinner, Qt::Key_Return);
        EXPECT_EQ(spinner.getNumber(), 4.0);
        EXPECT_EQ(spinner.getTextField()->text(), QStringLiteral("4.0"));
    }
}

TEST_F(NumberSpinnerTest, StepIsCappedByLimitsAndRaisedByDecimalsOnly)
{
    NumberSpinner spinner(2);
    EXPECT_EQ(spinner.getStepSize(), 1.0);
    spinner.setStepSize(50.0);
    spinner.setMinimum(0.0);
    // Setting a limit acts at once on the step already set and lowers the 50 to 1. The old 50 is
    // not remembered, so the wider maximum of 500 does not bring it back.
    EXPECT_EQ(spinner.getStepSize(), 1.0) << "minimum 0 caps the step at 1";
    spinner.setMaximum(500.0);
    EXPECT_EQ(spinner.getStepSize(), 1.0) << "the cap never raises the step";
    spinner.setStepSize(0.001);
    // The decimals are already 2; setting them again applies their lower bound to the step. 0.001
    // is finer than two decimals can show and becomes 0.01, while the 0.5 below is coarse enough
    // to stay.
    spinner.setDecimal(2);
    EXPECT_DOUBLE_EQ(spinner.getStepSize(), 0.01);
    spinner.setStepSize(0.5);
    spinner.setDecimal(2);
    EXPECT_EQ(spinner.getStepSize(), 0.5);
}

TEST_F(NumberSpinnerTest, StepChangesAndStoppedListenersReportNothing)
{
    NumberSpinner spinner;
    auto listener = std::make_shared<RecordingListener>();
    spinner.addListener(listener);
    spinner.startListener();
    spinner.setStepSize(5.0);
    EXPECT_TRUE(listener->oHeard_l.empty());
    spinner.stopListener();
    // A change made while listening is stopped is dropped, not saved up: after the restart only
    // the change to 8.0 is heard.
    spinner.setValue(7.0);
    EXPECT_TRUE(listener->oHeard_l.empty());
    spinner.startListener();
    spinner.setValue(8.0);
    EXPECT_EQ(listener->oHeard_l.size(), 1u);
}

TEST_F(NumberSpinnerTest, MagnitudeCountsIntegerDigits)
{
    // The magnitude is the largest power of ten not above the absolute value, so -10 gives 10 and
    // 500 gives 100. It is at least 1, as for 0.5, and at most 1e18, as for 1e300.
    struct Case { double x; double magnitude; };
    for (const Case &c : {Case{0.5, 1}, Case{9.99, 1}, Case{-10, 10}, Case{99.99, 10},
                          Case{500, 100}, Case{1e300, 1e18}}) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(NumberSpinner::magnitude(c.x), c.magnitude);
    }
}

TEST_F(NumberSpinnerTest, StepMenuOffersPowersOfTenUpToTheLimitsAndChangesTheStep)
{
    {
        SCOPED_TRACE("decimals 1, limits 0 and 500");
        NumberSpinnerEx spinner(1);
        spinner.setMinimum(0.0);
        spinner.setMaximum(500.0);
        QString checked;
        QMenu *menu = spinner.getStepMenu()->prepare();
        // One decimal gives the lowest entry, 0.1, and the maximum of 500 the highest, 100, since
        // 1,000 would exceed it. The checked entry is the initial step of 1.
        EXPECT_EQ(numberSpinnerTestEntryTexts(menu, &checked),
                  (QStringList{"0.1", "1", "10", "100"}));
        EXPECT_EQ(checked, QStringLiteral("1"));
        // Entries are picked by position: 2 is "10" and 0 is "0.1". Triggering one sets the step
        // immediately.
        menu->actions().at(2)->trigger();
        EXPECT_EQ(spinner.getStepSize(), 10.0);
        menu->actions().at(0)->trigger();
        EXPECT_DOUBLE_EQ(spinner.getStepSize(), 0.1);
    }
    {
        SCOPED_TRACE("no limits: the top is lowered to 100");
        NumberSpinnerEx spinner;
        EXPECT_EQ(numberSpinnerTestEntryTexts(spinner.getStepMenu()->prepare()),
                  (QStringList{"1", "10", "100"}));
    }
    {
        SCOPED_TRACE("a step list replaces the powers of ten");
        NumberSpinnerEx spinner(2);
        // The list is offered as given: 1,000 appears although the powers of ten would end at 100
        // without limits.
        spinner.setPmnStepSize(QList<double>{0.25, 1000.0});
        EXPECT_EQ(numberSpinnerTestEntryTexts(spinner.getStepMenu()->prepare()),
                  (QStringList{"0.25", "1,000"}));
    }
}

TEST_F(NumberSpinnerTest, StepMenuIgnoresUnparsableEntries)
{
    NumberSpinnerEx spinner;
    spinner.setStepSize(1.0);
    // Calls update directly with a text that is no number, to show that such a selection leaves
    // the step alone.
    spinner.update(nullptr, ComponentEvent::of(ComponentEvent::Type::ItemSelected, -1, "x"));
    EXPECT_EQ(spinner.getStepSize(), 1.0);
}

TEST_F(NumberSpinnerTest, ExAbsentValueEmptiesTheFieldAndKeepsTheNumber)
{
    NumberSpinnerEx spinner(1);
    spinner.setValue(2.5);
    spinner.setValue(std::nullopt);
    EXPECT_TRUE(spinner.getTextField()->text().isEmpty());
    // The empty field is only a matter of display; the number behind it stays 2.5.
    EXPECT_EQ(spinner.getNumber(), 2.5);
    // Sets the very number the spinner still holds. The field must be filled again, so an equal
    // value must not be skipped as no change while the field is empty.
    spinner.setValue(2.5);
    EXPECT_EQ(spinner.getTextField()->text(), QStringLiteral("2.5"));
}

TEST_F(NumberSpinnerTest, FactoriesNameSpinnerAndFieldAndForwardChangesAtOnce)
{
    coretest::RecordingObserver observer;
    std::unique_ptr<NumberSpinner> plain(
        NumberSpinnerFactory::getInstance()->create("sp___NUM", &observer, 1));
    std::unique_ptr<NumberSpinner> ex(
        NumberSpinnerExFactory::getInstance()->create("sp___NUMEX", &observer));
    EXPECT_EQ(plain->getTextField()->objectName(), QStringLiteral("sp___NUM"));
    EXPECT_EQ(plain->getDecimal(), 1);
    EXPECT_NE(dynamic_cast<NumberSpinnerEx *>(ex.get()), nullptr);
    // startListener is not called here, so the factories must hand out spinners that already
    // report. Each change gives one event, under the key of its spinner.
    plain->setValue(3.0);
    ex->setValue(4.0);
    ASSERT_EQ(observer.oHeard_l.size(), 2u);
    EXPECT_EQ(observer.oHeard_l[0].sSource, QStringLiteral("sp___NUM"));
    EXPECT_EQ(observer.oHeard_l[1].sSource, QStringLiteral("sp___NUMEX"));
    NumberSpinnerFactory::disposeInstance();
    NumberSpinnerExFactory::disposeInstance();
}

TEST_F(NumberSpinnerTest, ColumnsMakeTheFieldThatWide)
{
    // The field holds its columns of the widest digit-like letter, with the arrows beside it,
    // and more columns ask for more room.
    NumberSpinner narrow(2, 4);
    NumberSpinner wide(2, 8);
    const int letter = wide.fontMetrics().horizontalAdvance(QLatin1Char('m'));
    EXPECT_GE(wide.sizeHint().width(), 8 * letter);
    // Comparing two spinners cancels out the arrows and the frame, leaving just the 4 additional
    // columns of one letter width each.
    EXPECT_EQ(wide.sizeHint().width() - narrow.sizeHint().width(), 4 * letter);
    // With the minimum equal to the preferred size, a layout that respects it cannot squeeze the
    // field below its columns.
    EXPECT_EQ(wide.minimumSizeHint(), wide.sizeHint());
}

} // namespace
} // namespace kelp::gui
