// Number and length text fields: display format, commit-or-keep against the bounds, millimetre
// interface of the inch field, and the factories' unit choice and forwarding.

#include "GuiCoreTestSupport.h"
#include "NumericFieldTestSupport.h"

#include "gui/ComponentEvent.h"
#include "gui/IfComponentObserver.h"
#include "gui/ui/AbLengthTextFieldPanel.h"
#include "gui/ui/InchTextField.h"
#include "gui/ui/InchTextFieldPanel.h"
#include "gui/ui/LengthTextFieldFactory.h"
#include "gui/ui/LengthTextFieldPanelFactory.h"
#include "gui/ui/MmTextField.h"
#include "gui/ui/MmTextFieldPanel.h"
#include "gui/ui/NumberTextField.h"
#include "gui/ui/NumberTextFieldFactory.h"

#include <QtGui/QFocusEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace kelp::gui {
namespace {

using numtest::NumericFixture;

// Sends the focus-out straight to the widget, so the tests need neither a shown window nor real
// keyboard focus. sendEvent delivers synchronously and does not take ownership, which is why the
// event can live on the stack and the caller can check the result on the next line.
void loseFocus(QWidget *widget)
{
    QFocusEvent event(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(widget, &event);
}

class NumberTextFieldTest : public NumericFixture {};

// The same text, "-1", is typed twice and only the lower bound differs. With the initial minimum
// of 0.0 it is refused and the field falls back to its last value; once the minimum is -5 it is
// taken.
TEST_F(NumberTextFieldTest, NewFieldIsEmptyAndRefusesNegativesUntilAllowed)
{
    NumberTextField field(1);
    EXPECT_TRUE(field.text().isEmpty());
    EXPECT_FALSE(field.getValue().has_value());
    EXPECT_EQ(field.getMinimum(), 0.0);
    EXPECT_TRUE(field.alignment() & Qt::AlignRight);

    // Gives the field a value to fall back to; until now getValue() was an empty optional.
    field.setValue(0.0);
    EXPECT_EQ(field.text(), QStringLiteral("0.0"));
    field.setText(QStringLiteral("-1"));
    loseFocus(&field);
    EXPECT_EQ(field.getValue(), 0.0);
    EXPECT_EQ(field.text(), QStringLiteral("0.0"));

    field.setMinimum(-5);
    field.setText(QStringLiteral("-1"));
    loseFocus(&field);
    EXPECT_EQ(field.getValue(), -1.0);
}

// Each row types one text into a fresh field that already holds 0.0. A refused text must therefore
// leave value 0 and show "0.0" again, while a taken one replaces both.
TEST_F(NumberTextFieldTest, TypedTextIsTakenOnlyWhenItParsesWithinTheBounds)
{
    struct Case {
        const char *typed;
        double max;
        bool taken;
        // The value after commitEdit(), compared before any text is rewritten.
        double value;
        const char *shown; // the text after Enter or the loss of focus
    };
    const Case cases[] = {
        {"12", 10, false, 0, "0.0"},
        {"10", 10, true, 10, "10.0"},
        {"9.96", 10, true, 9.96,
         "10.0"}, // the value keeps what was typed; only the text is rounded
        {"10.04", 10.04, false, 0, "0.0"}, // the bound was rounded to 10.0 with one decimal
        {"1,234.5", 1e6, true, 1234.5, "1,234.5"},
        {"abc", 1e6, false, 0, "0.0"},
        {"1e3", 1e6, false, 0, "0.0"},
        {"1.2.3", 1e6, false, 0, "0.0"},
        {"", 1e6, false, 0, "0.0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        // A new field per row, so that neither a bound nor a value carries over from the row
        // before.
        NumberTextField field(1, 6);
        // The maximum goes through the field's one decimal: 10.04 is stored as 10.0, so the typed
        // "10.04" lies above it.
        field.setMaximum(c.max);
        field.setValue(0.0);
        field.setText(QString::fromUtf8(c.typed));
        // commitEdit() alone decides the value and reports whether the text was taken. It runs
        // before commitOrRevert() so that the value checked next is its result and not that of the
        // second call.
        EXPECT_EQ(field.commitEdit(), c.taken);
        // The dereference relies on setValue(0.0) above: a refused text keeps that value, so the
        // optional is filled in both outcomes.
        EXPECT_DOUBLE_EQ(*field.getValue(), c.value);
        // Brings the text in line with the value: "9.96" becomes "10.0" after a commit, and "abc"
        // goes back to "0.0" after a refusal.
        field.commitOrRevert();
        EXPECT_EQ(field.text(), QString::fromUtf8(c.shown));
    }
}

TEST_F(NumberTextFieldTest, ShowsTheLocaleGroupingAndFollowsTheDecimals)
{
    NumberTextField field(1);
    field.setMaximum(1e9);
    field.setValue(1234.5);
    EXPECT_EQ(field.text(), QStringLiteral("1,234.5"));
    // The text is formatted anew at once, without another setValue(): 1234.5 goes from "1,234.5"
    // to "1,234.500".
    field.setDecimal(3);
    EXPECT_EQ(field.text(), QStringLiteral("1,234.500"));
    EXPECT_EQ(field.getDecimal(), 3);
    // Bounds set before the change of decimals are not rounded again.
    EXPECT_EQ(field.getMaximum(), 1e9);
}

// A length is converted to the field's unit and rounded to its decimals, and getLength() converts
// that rounded number back. A round trip can thus lose precision.
TEST_F(NumberTextFieldTest, LengthFieldsTakeAndGiveMillimetres)
{
    InchTextField inch(2);
    inch.setLength(10);
    EXPECT_EQ(inch.text(), QStringLiteral("0.39"));
    // 10 mm / 25.4 is 0.3937 inch, shown as 0.39, and 0.39 * 25.4 gives 9.906 mm, not 10.
    EXPECT_NEAR(inch.getLength(), 9.906, 1e-9);

    MmTextField mm(1);
    mm.setLength(12.34);
    EXPECT_EQ(mm.text(), QStringLiteral("12.3"));
    EXPECT_DOUBLE_EQ(mm.getLength(), 12.3);

    // Bounds are kept in the shown unit and given back in millimetres.
    inch.setMaximum(254);
    // 254 mm / 25.4 is 10 inches: getUpperBound() answers in inches, getMaximum() in millimetres.
    EXPECT_DOUBLE_EQ(inch.getUpperBound(), 10.0);
    EXPECT_DOUBLE_EQ(inch.getMaximum(), 254.0);
}

// getLength() takes pending text by itself, with no Enter or loss of focus before it. Text it
// can't take leaves the last good length in force, here 2 inches * 25.4 = 50.8 mm.
TEST_F(NumberTextFieldTest, GetLengthCommitsTypedTextOrKeepsTheValue)
{
    InchTextField inch(2);
    inch.setMaximum(254);
    inch.setLength(25.4);
    EXPECT_EQ(inch.text(), QStringLiteral("1.00"));
    inch.setText(QStringLiteral("2"));
    EXPECT_DOUBLE_EQ(inch.getLength(), 50.8);
    inch.setText(QStringLiteral("x"));
    EXPECT_DOUBLE_EQ(inch.getLength(), 50.8);
    inch.setText(QStringLiteral("11")); // beyond the 10-inch bound
    EXPECT_DOUBLE_EQ(inch.getLength(), 50.8);
    inch.setText(QStringLiteral("-1")); // below the default lower bound of 0
    EXPECT_DOUBLE_EQ(inch.getLength(), 50.8);
}

TEST_F(NumberTextFieldTest, PanelsPairTheFieldWithItsUnitLabel)
{
    MmTextFieldPanel mm(1, 5);
    InchTextFieldPanel inch(2);
    // Takes the label that findChild() returns, so it relies on the panel having a QLabel below
    // it.
    const auto unitOf = [](AbLengthTextFieldPanel &panel) {
        return panel.findChild<QLabel *>()->text();
    };
    EXPECT_EQ(unitOf(mm), QStringLiteral("mm"));
    EXPECT_EQ(unitOf(inch), QStringLiteral("inch"));
    // An empty field has no value, yet the panel answers 0.0 for its length.
    EXPECT_EQ(inch.getLength(), 0.0);

    inch.setLength(25.4);
    EXPECT_EQ(inch.getTextField()->text(), QStringLiteral("1.00"));
    EXPECT_DOUBLE_EQ(inch.getLength(), 25.4);

    mm.setEnabled(false);
    EXPECT_FALSE(mm.getTextField()->isEnabled());
    // Disabling a plain parent widget would disable its children too. The label staying enabled
    // shows that the panel hands the state to the field alone, and isPanelEnabled() reports that
    // state.
    EXPECT_TRUE(mm.findChild<QLabel *>()->isEnabled());
    EXPECT_FALSE(mm.isPanelEnabled());

    mm.setEditable(false);
    EXPECT_TRUE(mm.getTextField()->isReadOnly());

    mm.setToolTipText(QStringLiteral("Width"));
    EXPECT_EQ(mm.toolTip(), QStringLiteral("Width"));
    EXPECT_EQ(mm.getTextField()->toolTip(), QStringLiteral("Width"));
    EXPECT_EQ(mm.findChild<QLabel *>()->toolTip(), QStringLiteral("Width"));
}

// The unit is read when create() runs, so it has to be set first. Unit 0 builds millimetre
// widgets, 1 builds inch widgets, and 2 and -1 yield a null pointer from both factories.
TEST_F(NumberTextFieldTest, FactoriesBuildTheEnvironmentsUnitAtCreation)
{
    struct Case {
        int unit;
        const char *fieldClass; // nullptr: nothing is built
        const char *panelClass;
    };
    const Case cases[] = {
        {0, "kelp::gui::MmTextField", "kelp::gui::MmTextFieldPanel"},
        {1, "kelp::gui::InchTextField", "kelp::gui::InchTextFieldPanel"},
        {2, nullptr, nullptr},
        {-1, nullptr, nullptr},
    };
    coretest::RecordingObserver observer;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.unit);
        useLengthUnit(c.unit);
        std::unique_ptr<AbLengthTextField> field(
            LengthTextFieldFactory::getInstance()->create(QStringLiteral("txtWidth"), &observer));
        std::unique_ptr<AbLengthTextFieldPanel> panel(
            LengthTextFieldPanelFactory::getInstance()->create(QStringLiteral("pnlWidth"), 2, 4));
        if (!c.fieldClass) {
            EXPECT_EQ(field, nullptr);
            EXPECT_EQ(panel, nullptr);
            // Leaves before the checks below, which dereference both pointers.
            continue;
        }
        ASSERT_NE(field, nullptr);
        ASSERT_NE(panel, nullptr);
        // Asks the meta-object for the class, since the factories return the abstract base types.
        EXPECT_STREQ(field->metaObject()->className(), c.fieldClass);
        EXPECT_STREQ(panel->metaObject()->className(), c.panelClass);
        EXPECT_EQ(field->objectName(), QStringLiteral("txtWidth"));
        EXPECT_EQ(panel->objectName(), QStringLiteral("pnlWidth"));
        // The inner field carries the panel's key as well, because it is the field that an
        // observer gets as the source.
        EXPECT_EQ(panel->getTextField()->objectName(), QStringLiteral("pnlWidth"));
        EXPECT_EQ(panel->getDecimal(), 2);
    }
    // Creating and naming the fields told the observer nothing.
    EXPECT_TRUE(observer.oHeard_l.empty());
}

// Reads the field's value while it is being told, as an owner's update does.
class ValueReadingObserver final : public IfComponentObserver {
public:
    // Runs inside the notification, so it records what the field holds at that moment. The value
    // is -1 when the source is null, is not a FormattedTextField or has no value yet.
    void update(QObject *source, const ComponentEvent &event) override
    {
        auto *field = qobject_cast<FormattedTextField *>(source);
        oHeard_l.push_back({source ? source->objectName() : QString(), event.eType,
                            field ? field->getValue().value_or(-1) : -1});
    }
    struct Heard {
        QString sSource;
        ComponentEvent::Type eType;
        double dValue;
    };
    std::vector<Heard> oHeard_l;
};

// The typed number must already be committed when the observer is called: it reads 12.5 and 7, not
// the -1 of a field without a value.
TEST_F(NumberTextFieldTest, ObserversHearTheInnerFieldAfterItsCommit)
{
    useLengthUnit(0);
    // Declared before the widgets, so it is destroyed after them.
    ValueReadingObserver observer;
    std::unique_ptr<AbLengthTextFieldPanel> panel(
        LengthTextFieldPanelFactory::getInstance()->create(QStringLiteral("pnlFeed"), &observer,
                                                           1));
    std::unique_ptr<NumberTextField> number(
        NumberTextFieldFactory::getInstance()->create(QStringLiteral("txtCopies"), &observer));
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(number, nullptr);

    panel->getTextField()->setText(QStringLiteral("12.5"));
    loseFocus(panel->getTextField());
    number->setText(QStringLiteral("7"));
    // Emits the signal by hand in place of a key press; it stands for Enter, which arrives as an
    // Action event.
    emit number->returnPressed();

    // Two events for two fields: setText() by itself told nothing.
    ASSERT_EQ(observer.oHeard_l.size(), 2u);
    EXPECT_EQ(observer.oHeard_l[0].sSource, QStringLiteral("pnlFeed"));
    EXPECT_EQ(observer.oHeard_l[0].eType, ComponentEvent::Type::FocusLost);
    EXPECT_DOUBLE_EQ(observer.oHeard_l[0].dValue, 12.5);
    EXPECT_EQ(observer.oHeard_l[1].sSource, QStringLiteral("txtCopies"));
    EXPECT_EQ(observer.oHeard_l[1].eType, ComponentEvent::Type::Action);
    EXPECT_DOUBLE_EQ(observer.oHeard_l[1].dValue, 7.0);
    EXPECT_EQ(panel->getTextField()->text(), QStringLiteral("12.5"));
}

} // namespace
} // namespace kelp::gui
