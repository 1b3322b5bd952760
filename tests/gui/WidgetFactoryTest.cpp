// The widget factories: every widget comes named by its key, and its forwarding listener passes
// on operator events only, filtered as each kind needs; filling a widget at creation is silent
// where the operator did nothing.
#include "../foundation/LoggingTestSupport.h"
#include "../foundation/MessageTestSupport.h"
#include "../foundation/StatTestSupport.h"
#include "GuiCoreTestSupport.h"
#include "HintedWidget.h"
#include "TestSupport.h"

#include "gui/ObservableAction.h"
#include "gui/ui/ButtonFactory.h"
#include "gui/ui/CheckBoxFactory.h"
#include "gui/ui/CheckBoxMenuItemFactory.h"
#include "gui/ui/CheckBoxMenuItemGroupFactory.h"
#include "gui/ui/ComboBoxFactory.h"
#include "gui/ui/EmptyTabPanel.h"
#include "gui/ui/InternalFrameFactory.h"
#include "gui/ui/LabelFactory.h"
#include "gui/ui/MenuBarFactory.h"
#include "gui/ui/PanelFactory.h"
#include "gui/ui/ScrollPaneFactory.h"
#include "gui/ui/TextAreaFactory.h"
#include "gui/ui/ToolBarFactory.h"
#include "gui/ui/MenuFactory.h"
#include "gui/ui/MenuItemFactory.h"
#include "gui/ui/PopupMenuFactory.h"
#include "gui/ui/RadioButtonGroupFactory.h"
#include "gui/ui/SliderFactory.h"
#include "gui/ui/SplitPaneFactory.h"
#include "gui/ui/StoppableCheckBox.h"
#include "gui/ui/StoppableComboBox.h"
#include "gui/ui/StoppableRadioButton.h"
#include "gui/ui/StoppableSlider.h"
#include "gui/ui/StoppableTabbedPane.h"
#include "gui/ui/TabbedPaneFactory.h"
#include "gui/ui/TextFieldFactory.h"
#include "gui/ui/ToggleButtonFactory.h"
#include "gui/ui/ToggleButtonGroupFactory.h"

#include "gui/IfEnableChecker.h"

#include "foundation/logging/ColorLiteral.h"
#include "foundation/monitors/MemStatControler.h"

#include <QtCore/QVariant>
#include <QtGui/QActionGroup>
#include <QtGui/QIcon>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QToolButton>

#include <QtGui/QIcon>
#include <QtGui/QPixmap>
#include <QtWidgets/QButtonGroup>

#include <gtest/gtest.h>

#include <atomic>

#include <memory>

namespace kelp::gui {
namespace {

using coretest::RecordingObserver;
using Type = ComponentEvent::Type;

// An icon that is not null, drawn in memory so that no image file is needed; tests pass it
// wherever the presence of a picture, not its look, decides the result.
QIcon redIcon()
{
    QPixmap pixmap(8, 8);
    pixmap.fill(Qt::red);
    return QIcon(pixmap);
}

// A factory instance is shared by pointer: disposeInstance drops the shared reference only, so a
// holder keeps its instance alive while the next getInstance makes another. Holding first through
// the comparison matters as well, since the new object cannot take the address of one that still
// exists.
TEST(WidgetFactories, SingletonStaysValidWhileHeldAcrossDispose)
{
    std::shared_ptr<ButtonFactory> first = ButtonFactory::getInstance();
    EXPECT_EQ(ButtonFactory::getInstance(), first);
    ButtonFactory::disposeInstance();
    std::shared_ptr<ButtonFactory> second = ButtonFactory::getInstance();
    EXPECT_NE(second, first);
    // The disposed instance still works for whoever holds it.
    std::unique_ptr<QPushButton> button(first->create(QStringLiteral("bt___o000"), nullptr));
    EXPECT_EQ(button->objectName(), QStringLiteral("bt___o000"));
}

TEST(WidgetFactories, PlainContainersComeNamedAndSetUp)
{
    // create is given no parent here, so the caller owns the result; the unique_ptr deletes it at
    // the end of the test.
    std::unique_ptr<QWidget> panel(
        PanelFactory::getInstance()->create(QStringLiteral("pl____pan")));
    EXPECT_EQ(panel->objectName(), QStringLiteral("pl____pan"));

    std::unique_ptr<QScrollArea> scroll(ScrollPaneFactory::getInstance()->create(
        QStringLiteral("sp____scr"), Qt::ScrollBarAlwaysOff, Qt::ScrollBarAsNeeded));
    EXPECT_EQ(scroll->objectName(), QStringLiteral("sp____scr"));
    EXPECT_EQ(scroll->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(scroll->verticalScrollBar()->singleStep(), 20);
    EXPECT_EQ(scroll->widget(), nullptr) << "the caller sets the view";

    std::unique_ptr<QToolBar> tools(
        ToolBarFactory::getInstance()->create(QStringLiteral("pl____tbr")));
    EXPECT_EQ(tools->orientation(), Qt::Horizontal);
    EXPECT_FALSE(tools->isFloatable());

    // Both menus start without a parent. Once the bar has adopted them, which the last expectation
    // establishes for file, deleting the bar deletes them too, so they get no unique_ptr of their
    // own.
    auto *file = new QMenu(QStringLiteral("File"));
    auto *edit = new QMenu(QStringLiteral("Edit"));
    std::unique_ptr<QMenuBar> bar(
        MenuBarFactory::getInstance()->create(QStringLiteral("mb_______"), {file, edit}));
    // An assertion and not an expectation, because the next line indexes into the list.
    ASSERT_EQ(bar->actions().size(), 2);
    EXPECT_EQ(bar->actions()[1]->text(), QStringLiteral("Edit"));
    EXPECT_EQ(file->parent(), bar.get()) << "the bar owns menus without owner";
}

// Focus events need a shown, active window and a second widget to take the focus. The panel
// supplies the window, the line edit is the other widget, and the area becomes a child of the
// panel, which then deletes it.
TEST(WidgetFactories, TextAreaForwardsFocusLoss)
{
    QWidget panel;
    RecordingObserver observer;
    QPlainTextEdit *area =
        TextAreaFactory::getInstance()->create(QStringLiteral("xa___o051"), &observer, 3, 20);
    area->setParent(&panel);
    auto *other = new QLineEdit(&panel);
    panel.show();
    QApplication::setActiveWindow(&panel);
    area->setFocus();
    QTest::keyClick(area, Qt::Key_Return); // a new line, not an action
    other->setFocus();
    // Comparing the whole list shows two things at once: the focus loss arrived, and the Return
    // key before it added no Action event.
    EXPECT_EQ(observer.types(), std::vector<Type>{Type::FocusLost});
    EXPECT_EQ(observer.oHeard_l[0].sSource, QStringLiteral("xa___o051"));
}

TEST(WidgetFactories, ButtonForwardsEveryPressWithItsKey)
{
    RecordingObserver observer;
    // Two buttons are pressed, one with an observer and one without. The key given to create comes
    // back twice in each event: as its source and as its command.
    std::unique_ptr<QPushButton> button(
        ButtonFactory::getInstance()->create(QStringLiteral("bt216o037"), &observer));
    std::unique_ptr<QPushButton> silent(
        ButtonFactory::getInstance()->create(QStringLiteral("bt216o038"), nullptr));
    button->click();
    button->click();
    // A null observer is allowed. The press must pass without effect, so the recording still holds
    // the two presses of the first button and no third.
    silent->click();
    ASSERT_EQ(observer.oHeard_l.size(), 2u);
    EXPECT_EQ(observer.oHeard_l[1].sSource, QStringLiteral("bt216o037"));
    EXPECT_EQ(observer.oHeard_l[1].oEvent.sCommand, QStringLiteral("bt216o037"));
}

TEST(WidgetFactories, ComboFilledAtCreationIsSilentUntilTheOperatorChooses)
{
    RecordingObserver observer;
    // Filling the list and preselecting index 2 of "a", "b", "c" both change the current index of
    // a combo box. Neither may reach the observer, although it is already passed to create.
    std::unique_ptr<StoppableComboBox> combo(ComboBoxFactory::getInstance()->create(
        QStringLiteral("mx___o001"), &observer, 8, {"a", "b", "c"}, 2));
    EXPECT_TRUE(observer.oHeard_l.empty());
    EXPECT_EQ(combo->currentIndex(), 2);
    EXPECT_FALSE(combo->isEditable());
    EXPECT_EQ(combo->maxVisibleItems(), 8);

    // Moving from index 2 to index 0 also ends the selection of "c", which would give a second
    // event if it were forwarded. The command of the one event is the text of the chosen entry,
    // whereas the source remains the key.
    combo->setCurrentIndex(0); // what the operator's choice does
    ASSERT_EQ(observer.oHeard_l.size(), 1u) << "only the item becoming selected is forwarded";
    EXPECT_EQ(observer.oHeard_l[0].oEvent.eType, Type::ItemSelected);
    EXPECT_EQ(observer.oHeard_l[0].oEvent.sCommand, QStringLiteral("a"));
    EXPECT_EQ(observer.oHeard_l[0].sSource, QStringLiteral("mx___o001"));
}

// Unlike the combo box and the button groups, a check box passes on both directions: the first
// click selects, the second deselects, and each gives its own event.
TEST(WidgetFactories, CheckBoxForwardsSelectionAndDeselection)
{
    RecordingObserver observer;
    std::unique_ptr<StoppableCheckBox> box(
        CheckBoxFactory::getInstance()->create(QStringLiteral("cb___o002"), &observer));
    box->click();
    box->click();
    EXPECT_EQ(observer.types(), (std::vector<Type>{Type::ItemSelected, Type::ItemDeselected}));
}

TEST(WidgetFactories, CheckedButtonsShowTheirSelectedPicture)
{
    // The style paints only the "off" state of a check box's icon: the factories swap the
    // pictures as the button is checked and cleared.
    QPixmap plain(8, 8);
    plain.fill(Qt::white);
    QPixmap selected(8, 8);
    selected.fill(Qt::red);
    const QIcon icon(plain);
    const QIcon selectedIcon(selected);
    // Reads the centre pixel of the icon in its default mode, Normal and Off. That is the picture
    // a style paints here, so a swap of icons shows as a change from white to red; giving the icon
    // a separate On picture would not show.
    const auto shown = [](const QAbstractButton &button) {
        return button.icon().pixmap(8, 8).toImage().pixelColor(4, 4);
    };
    std::unique_ptr<StoppableCheckBox> box(CheckBoxFactory::getInstance()->create(
        QStringLiteral("cb___o002"), nullptr, icon, selectedIcon));
    EXPECT_EQ(shown(*box), QColor(Qt::white));
    // setChecked is used in place of click, so the picture has to follow the checked state itself,
    // also when code changes it and no operator is involved.
    box->setChecked(true);
    EXPECT_EQ(shown(*box), QColor(Qt::red));
    box->setChecked(false);
    EXPECT_EQ(shown(*box), QColor(Qt::white));

    QWidget panel;
    // Keys, icons and selected icons are parallel lists: entry i of each belongs to button i.
    QButtonGroup *group = RadioButtonGroupFactory::getInstance()->create(
        {QStringLiteral("rb___o010"), QStringLiteral("rb___o011")}, nullptr, {icon, icon},
        {selectedIcon, selectedIcon});
    // A QButtonGroup does not own its buttons, so the group and each button are handed to the
    // panel one by one; the panel deletes them all when the test ends.
    group->setParent(&panel);
    for (QAbstractButton *button : group->buttons())
        button->setParent(&panel);
    group->buttons()[1]->setChecked(true);
    EXPECT_EQ(shown(*group->buttons()[0]), QColor(Qt::white));
    EXPECT_EQ(shown(*group->buttons()[1]), QColor(Qt::red));
    // The group is exclusive: checking the first button clears the second. Both pictures have to
    // change from this one call, the cleared button going back to its plain icon without being
    // touched directly.
    group->buttons()[0]->setChecked(true);
    EXPECT_EQ(shown(*group->buttons()[0]), QColor(Qt::red));
    EXPECT_EQ(shown(*group->buttons()[1]), QColor(Qt::white));
}

TEST(WidgetFactories, GroupsForwardOnlyTheNewlySelectedMember)
{
    // Each case builds its own kind of group behind one signature and returns the first two
    // members, so the same clicks and expectations serve radio buttons and toggle buttons alike.
    struct Case {
        const char *name;
        std::function<std::pair<QAbstractButton *, QAbstractButton *>(RecordingObserver &,
                                                                      QWidget &)>
            make;
    };
    const QStringList keys{QStringLiteral("rb___o010"), QStringLiteral("rb___o011")};
    const Case cases[] = {
        {"Radio",
         [&](RecordingObserver &observer, QWidget &panel) {
             auto *group = RadioButtonGroupFactory::getInstance()->create(keys, &observer);
             group->setParent(&panel);
             for (QAbstractButton *button : group->buttons())
                 button->setParent(&panel);
             return std::make_pair(group->buttons()[0], group->buttons()[1]);
         }},
        {"Toggle",
         [&](RecordingObserver &observer, QWidget &panel) {
             auto *group = ToggleButtonGroupFactory::getInstance()->create(keys, &observer);
             group->setParent(&panel);
             for (QAbstractButton *button : group->buttons())
                 button->setParent(&panel);
             return std::make_pair(group->buttons()[0], group->buttons()[1]);
         }},
    };
    // Panel and observer are made anew in each round, so the events counted belong to that kind of
    // group alone.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QWidget panel;
        RecordingObserver observer;
        auto [first, second] = c.make(observer, panel);
        EXPECT_EQ(first->objectName(), keys[0]);
        first->click();
        second->click();
        // The second click takes the selection from the first member. If that deselection were
        // forwarded there would be three events; two clicks must give exactly two, one for each
        // newly selected member, in click order.
        ASSERT_EQ(observer.oHeard_l.size(), 2u);
        EXPECT_EQ(observer.oHeard_l[0].sSource, keys[0]);
        EXPECT_EQ(observer.oHeard_l[1].sSource, keys[1]);
        EXPECT_EQ(observer.types(), (std::vector<Type>{Type::ItemSelected, Type::ItemSelected}));
    }
}

// An empty key list still gives a group object and not null: the result is dereferenced at once,
// and the null observer is accepted too.
TEST(WidgetFactories, RadioGroupWithoutKeysIsEmpty)
{
    std::unique_ptr<QButtonGroup> group(
        RadioButtonGroupFactory::getInstance()->create(QStringList(), nullptr));
    EXPECT_TRUE(group->buttons().isEmpty());
}

TEST(WidgetFactories, CheckBoxMenuItemGroupForwardsTheChosenItem)
{
    RecordingObserver observer;
    std::unique_ptr<QActionGroup> keyed(CheckBoxMenuItemGroupFactory::getInstance()->create(
        QStringList{"ac___o020", "ac___o021"}, &observer));
    // trigger() does what choosing the entry in an open menu does: it toggles the checkable action
    // and emits triggered, so no menu has to be shown.
    keyed->actions()[0]->trigger();
    keyed->actions()[1]->trigger();
    ASSERT_EQ(observer.oHeard_l.size(), 2u);
    EXPECT_EQ(observer.oHeard_l[1].sSource, QStringLiteral("ac___o021"));

    // The other form of create takes texts where the first takes keys. The icon list may be empty
    // although there are two texts, and since no key is given the items keep an empty object name.
    std::unique_ptr<QActionGroup> texts(CheckBoxMenuItemGroupFactory::getInstance()->create(
        nullptr, QStringList{"One", "Two"}, QList<QIcon>()));
    EXPECT_EQ(texts->actions()[1]->text(), QStringLiteral("Two"));
    EXPECT_TRUE(texts->actions()[1]->objectName().isEmpty());
}

// Switching tabs reclaims memory: the memory monitor runs on the native stand-ins of the build,
// a hand-driven clock and a presenter that shows no dialog.
class TabbedPaneFactoryTest : public foundation::logtest::SeamFixture {
protected:
    // Members are initialised before this body runs, so the native directory, the clock and the
    // presenter are already in place when the old memory monitor is dropped. A monitor left by an
    // earlier test therefore cannot carry its state into this one. The log level for the Gc area
    // is set to OFF first.
    TabbedPaneFactoryTest()
    {
        i_oSource.oProperty_m[foundation::IfLogPropertySource::Area::Gc].sLevel =
            QStringLiteral("OFF");
        foundation::MemStatControler::disposeInstance();
    }
    // The body of a destructor runs before the members are destroyed, so the monitor goes while
    // the clock, the presenter and the environment variable it ran with still exist.
    ~TabbedPaneFactoryTest() override { foundation::MemStatControler::disposeInstance(); }

    test::ScopedEnv i_oNative{"KELP_NATIVE_DIR", kelp::test::nativeBuildDir()};
    foundation::stattest::ManualStatClock i_oClock;
    foundation::msgtest::RecordingMessagePresenter i_oPresenter;
    // Declared after the presenter it points to. Members are destroyed in reverse order, so the
    // guard ends before its presenter does; swapping the two declarations would break that.
    foundation::msgtest::ScopedMessagePresenter i_oPresenterGuard{&i_oPresenter};
};

// A tabbed pane is the exception to silent filling: adding the first page already selects it, and
// choosing the initial index 1 is a further change, so the observer hears both while create is
// still running.
TEST_F(TabbedPaneFactoryTest, TellsTabAdditionsAndSelectionAtCreation)
{
    RecordingObserver observer;
    auto *first = new QWidget;
    first->setObjectName(QStringLiteral("pl___p001"));
    auto *second = new QWidget;
    second->setObjectName(QStringLiteral("pl___p002"));
    std::unique_ptr<StoppableTabbedPane> pane(TabbedPaneFactory::getInstance()->create(
        QStringLiteral("tp_______"), &observer, {first, second}, 1));
    // Guards front() and back(), which must not be called on an empty list. The number of events
    // is left open; only the first, the last and the type of each are fixed.
    ASSERT_FALSE(observer.oHeard_l.empty());
    EXPECT_EQ(observer.oHeard_l.front().oEvent.iIndex, 0) << "the first tab added is selected";
    EXPECT_EQ(observer.oHeard_l.back().oEvent.iIndex, 1);
    for (const auto &heard : observer.oHeard_l)
        EXPECT_EQ(heard.oEvent.eType, Type::StateChanged);
    EXPECT_EQ(pane->tabText(1), QStringLiteral("pl___p002")) << "titled by the page's key";

    // A page switched from code between stop and start reaches no one.
    const size_t heard = observer.oHeard_l.size();
    // The page goes from 1 to 0, a real change that a running listener would pass on. An unchanged
    // count thus shows that the listener was stopped, not that nothing happened.
    pane->stopListener();
    pane->setCurrentIndex(0);
    pane->startListener();
    EXPECT_EQ(observer.oHeard_l.size(), heard);
}

// The heap trims of the memory monitor, counted instead of run.
std::atomic<int> c_nTabTrims{0};

TEST_F(TabbedPaneFactoryTest, OnlyATabChangeOnAShownPaneTrimsTheHeap)
{
    // The fixture has disposed of the monitor, so it is made again here, before the clock moves
    // on; the two seconds then pass within its lifetime.
    foundation::MemStatControler::getInstance();
    // The counter stands at namespace scope, so the lambda needs no capture. The trimmer set here
    // stays in force until it is replaced, hence the previous one is kept and put back in the last
    // line. Use EXPECT and not ASSERT in between: a failing ASSERT would return before that line.
    const foundation::MemStatControler::HeapTrimmer previous =
        foundation::MemStatControler::setHeapTrimmer([] { ++c_nTabTrims; });
    // Set to zero by hand, because the counter keeps its value when the tests are repeated in one
    // process.
    c_nTabTrims = 0;
    // Past the monitor's least interval between two reclaims.
    i_oClock.sleep(std::chrono::seconds(2));
    RecordingObserver observer;
    auto *first = new QWidget;
    auto *second = new QWidget;
    std::unique_ptr<StoppableTabbedPane> pane(TabbedPaneFactory::getInstance()->create(
        QStringLiteral("tp_______"), &observer, {first, second}, 1));
    // The pane is still hidden. The observer hears the change all the same, so forwarding an event
    // and trimming the heap are separate: only the trim depends on the pane being shown.
    pane->setCurrentIndex(0);
    EXPECT_FALSE(observer.oHeard_l.empty());
    EXPECT_EQ(c_nTabTrims, 0) << "a pane being built reclaims nothing";

    pane->show();
    // The count is read after both show() and the change from 0 to 1. Exactly one trim means that
    // showing the pane adds none of its own.
    pane->setCurrentIndex(1);
    EXPECT_EQ(c_nTabTrims, 1);
    foundation::MemStatControler::setHeapTrimmer(previous);
}

TEST_F(TabbedPaneFactoryTest, TabablePanelLearnsItsTabbedPane)
{
    auto *page = new EmptyTabPanel(QStringLiteral("pl___p003"));
    std::unique_ptr<StoppableTabbedPane> pane(
        TabbedPaneFactory::getInstance()->create(QStringLiteral("tp_______"), nullptr, {page}, 0));
    // create tells the page which pane it sits in; nothing in the test sets it. The title is then
    // set through the page alone, so the page has to use that pane and find its own tab there,
    // index 0.
    EXPECT_EQ(page->getParentTab(), pane.get());
    page->setTabTitle(QStringLiteral("Page"));
    EXPECT_EQ(pane->tabText(0), QStringLiteral("Page"));
}

TEST(WidgetFactories, SliderForwardsEveryChange)
{
    RecordingObserver observer;
    // No range or value is passed, so 50 and 100 are what the factory gives by itself. Setting
    // them up must not reach the observer.
    std::unique_ptr<StoppableSlider> slider(
        SliderFactory::getInstance()->create(QStringLiteral("sd___o030"), &observer, Qt::Vertical));
    EXPECT_EQ(slider->value(), 50);
    EXPECT_EQ(slider->maximum(), 100);
    EXPECT_TRUE(observer.oHeard_l.empty());
    // 60 differs from 50, and 70 from 60, so each call is a change and gives one event. A QSlider
    // emits no value change when it is set to the value it already has, so repeated values would
    // not count.
    slider->setValue(60);
    slider->setValue(70);
    EXPECT_EQ(observer.oHeard_l.size(), 2u);
}

TEST(WidgetFactories, ToggleButtonFromContentTakesActionTextOrIconOnly)
{
    // The action and the plain object live on the stack outside the loop, so they outlast the
    // buttons made from them.
    QAction action(QStringLiteral("Act"));
    QObject notAnAction;
    struct Case {
        const char *name;
        QVariant content;
        bool made;
    };
    // What is made depends on the type held in the QVariant. Both objects are stored as QObject
    // pointers, so their type is the same and create has to tell an action from another object
    // itself. The explicit template argument also matters below: without it the variant would hold
    // a QAction pointer and the metaType comparison would fail.
    const Case cases[] = {
        {"Action", QVariant::fromValue<QObject *>(&action), true},
        {"Text", QVariant(QStringLiteral("Text")), true},
        {"Icon", QVariant::fromValue(redIcon()), true},
        {"NumberGivesNothing", QVariant(42), false},
        {"OtherObjectGivesNothing", QVariant::fromValue<QObject *>(&notAnAction), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A button made from an action toggles as the action does.
        std::unique_ptr<QToolButton> button(
            ToggleButtonFactory::getInstance()->create(QStringLiteral("bt___o040"), c.content));
        // Null is the expected answer for the last two cases, so the checks that follow first ask
        // whether there is a button.
        EXPECT_EQ(button != nullptr, c.made);
        if (button && c.content.metaType() == QMetaType::fromType<QObject *>()) {
            EXPECT_EQ(button->defaultAction(), &action);
        }
        // Being checkable is asked of the text and icon buttons only. The action above is not
        // checkable, and a QToolButton takes that property from its default action.
        if (button && c.content.metaType() != QMetaType::fromType<QObject *>()) {
            EXPECT_TRUE(button->isCheckable());
        }
    }
}

TEST(WidgetFactories, TextFieldForwardsEnterAndFocusLoss)
{
    QWidget panel;
    RecordingObserver observer;
    QLineEdit *field =
        TextFieldFactory::getInstance()->create(QStringLiteral("xf___o050"), &observer, 10);
    field->setParent(&panel);
    auto *other = new QLineEdit(&panel);
    panel.show();
    QApplication::setActiveWindow(&panel);
    field->setFocus();
    // Return leaves the focus where it is, so it gives Action alone; the move to the other line
    // edit then gives the FocusLost. A line edit reports the end of editing on both occasions, so
    // the exact list also rules out a doubled event. In the text area the same key gives no
    // Action.
    QTest::keyClick(field, Qt::Key_Return);
    other->setFocus();
    EXPECT_EQ(observer.types(), (std::vector<Type>{Type::Action, Type::FocusLost}));
    EXPECT_EQ(observer.oHeard_l[0].sSource, QStringLiteral("xf___o050"));
}

// Three forms of create are compared: the key alone gives leading alignment and no frame, an icon
// gives centred alignment, and a further argument sets the frame.
TEST(WidgetFactories, LabelAlignmentFollowsWhatIsGiven)
{
    std::unique_ptr<QLabel> plain(LabelFactory::getInstance()->create(QStringLiteral("lb___u014")));
    EXPECT_EQ(plain->alignment(), Qt::AlignLeading | Qt::AlignVCenter);
    EXPECT_EQ(plain->frameShape(), QFrame::NoFrame);
    std::unique_ptr<QLabel> icon(
        LabelFactory::getInstance()->create(QStringLiteral("lb___u015"), redIcon()));
    EXPECT_EQ(icon->alignment(), Qt::AlignCenter);
    // Shape and shadow travel in one number, as in QFrame: Box and Plain are combined with a
    // bitwise or, and frameStyle() returns the same combination.
    std::unique_ptr<QLabel> framed(LabelFactory::getInstance()->create(
        QStringLiteral("lb___u016"), redIcon(), QFrame::Box | QFrame::Plain));
    EXPECT_EQ(framed->frameStyle(), QFrame::Box | QFrame::Plain);
}

// A checker whose answer the test switches by hand. It refuses until bAnswer is set, and it
// ignores the flag it is called with, so a change of the result can come from bAnswer alone.
class Refusing final : public IfEnableChecker {
public:
    bool bAnswer = false;
    bool isEnabled(bool) override { return bAnswer; }
};

TEST(MenuFactories, EntriesBecomeActionEntrySeparatorAndTextEntry)
{
    QObject window;
    QAction menuAction(QStringLiteral("File"));
    ObservableAction entry(QStringLiteral("ac100e001"), nullptr, &window);
    entry.setText(QStringLiteral("Open"));
    // The type of each content value picks the kind of entry: an action is added, an invalid
    // QVariant becomes a separator, and a string becomes a text entry. The number 3.5 fits none of
    // these and is left out without ending the list, so four values give three entries.
    std::unique_ptr<QMenu> menu(
        MenuFactory::getInstance()->create(QStringLiteral("mb___f001"), &menuAction,
                                           {QVariant::fromValue<QObject *>(&entry), QVariant(),
                                            QVariant(QStringLiteral("Plain")), QVariant(3.5)}));
    const QList<QAction *> entries = menu->actions();
    ASSERT_EQ(entries.size(), 3) << "a number is skipped";
    // Compares addresses: the menu shows the given action itself and not a copy, so a later change
    // of its text or state appears in the menu.
    EXPECT_EQ(entries[0], &entry);
    EXPECT_TRUE(entries[1]->isSeparator());
    EXPECT_EQ(entries[2]->text(), QStringLiteral("Plain"));
    EXPECT_EQ(menu->title(), QStringLiteral("File"));
}

TEST(MenuFactories, OpeningAMenuGreysEntriesTheirCheckersRefuse)
{
    QObject window;
    ObservableAction action(QStringLiteral("ac100e001"), nullptr, &window);
    Refusing checker;
    action.addEnableChecker(&checker);
    // The item is a separate action made from the first one. It takes over the refusal of the
    // checker at once, before any menu has been opened.
    QAction *item = MenuItemFactory::getInstance()->create(QStringLiteral("ac100e001_item"),
                                                           QVariant::fromValue<QObject *>(&action));
    ASSERT_NE(item, nullptr);
    EXPECT_FALSE(item->isEnabled()) << "greyed when made";
    // The popup gets both kinds of entry, the action itself and the item made from it, because
    // opening has to refresh each of them.
    std::unique_ptr<QMenu> popup(PopupMenuFactory::getInstance()->create(
        QStringLiteral("pm___o060"), nullptr,
        {QVariant::fromValue<QObject *>(&action), QVariant::fromValue<QObject *>(item)}));
    EXPECT_EQ(item->parent(), popup.get()) << "the menu owns an entry without owner";

    checker.bAnswer = true;
    // Emitting the signal stands for opening the menu: the entries are refreshed on aboutToShow,
    // so no popup window has to appear. Changing bAnswer alone announces nothing.
    emit popup->aboutToShow();
    EXPECT_TRUE(item->isEnabled());
    // The qualified call reads the flag kept by QAction, which is what a menu paints, whatever
    // ObservableAction may declare under the same name.
    EXPECT_TRUE(action.QAction::isEnabled());
    checker.bAnswer = false;
    // The second opening, with the answer turned back, shows that the checkers are asked again at
    // each opening and not once for the life of the menu.
    emit popup->aboutToShow();
    EXPECT_FALSE(item->isEnabled());
    EXPECT_FALSE(action.QAction::isEnabled());
}

TEST(MenuFactories, MenuItemsFromContent)
{
    // A number as content gives null and not an empty item, so a caller that passes on arbitrary
    // content has to allow for null.
    EXPECT_EQ(MenuItemFactory::getInstance()->create(QStringLiteral("ac___o070"), QVariant(1)),
              nullptr);
    std::unique_ptr<QAction> text(MenuItemFactory::getInstance()->create(
        QStringLiteral("ac___o070"), QVariant(QStringLiteral("Text"))));
    EXPECT_EQ(text->text(), QStringLiteral("Text"));
    EXPECT_EQ(text->objectName(), QStringLiteral("ac___o070"));
    std::unique_ptr<QAction> check(CheckBoxMenuItemFactory::getInstance()->create(
        QStringLiteral("ac___o071"), QVariant::fromValue(redIcon())));
    EXPECT_TRUE(check->isCheckable());
}

// The item is an action of its own that leads back to its source. Triggering it must fire the
// source exactly once; the text is taken from the source, and getBoundAction finds the source
// again from the item.
TEST(MenuFactories, ItemMadeFromAnActionPerformsIt)
{
    int performed = 0;
    QAction action(QStringLiteral("Run"));
    QObject::connect(&action, &QAction::triggered, [&] { ++performed; });
    std::unique_ptr<QAction> item(MenuItemFactory::getInstance()->create(
        QStringLiteral("ac___o072"), QVariant::fromValue<QObject *>(&action)));
    item->trigger();
    EXPECT_EQ(performed, 1);
    EXPECT_EQ(item->text(), QStringLiteral("Run"));
    EXPECT_EQ(MenuItemFactory::getBoundAction(item.get()), &action);
}

TEST(MenuFactories, PopupForwardsOnlyTheNoticeOfShowing)
{
    RecordingObserver observer;
    std::unique_ptr<QMenu> popup(
        PopupMenuFactory::getInstance()->create(QStringLiteral("pm___o061"), &observer));
    // Both signals are emitted, yet only the first may be forwarded; without the second the test
    // could not tell a filter from a listener that passes on everything.
    emit popup->aboutToShow();
    emit popup->aboutToHide();
    EXPECT_EQ(observer.types(), std::vector<Type>{Type::PopupWillShow});
}

TEST(ContainerFactories, SplitPaneDividersCarryKeyColourAndPresses)
{
    RecordingObserver observer;
    std::unique_ptr<QSplitter> pane(SplitPaneFactory::getInstance()->create(
        QStringLiteral("pp_______"), &observer, Qt::Horizontal, new QWidget, new QWidget));
    pane->resize(200, 100);
    pane->show();
    // A QSplitter counts one handle for each widget, and handle 0, before the first widget, is
    // never visible. The divider between the two panes is therefore handle 1.
    QSplitterHandle *divider = pane->handle(1);
    ASSERT_NE(divider, nullptr);
    EXPECT_EQ(divider->objectName(), QStringLiteral("pp_______"));
    EXPECT_EQ(divider->palette().color(QPalette::Window), foundation::ColorLiteral::BACK_DVDR);
    // Press and release happen on the divider without a move between them, so the events come from
    // the mouse buttons and not from dragging.
    QTest::mousePress(divider, Qt::LeftButton);
    QTest::mouseRelease(divider, Qt::LeftButton);
    EXPECT_EQ(observer.types(), (std::vector<Type>{Type::MousePressed, Type::MouseReleased}));
    // With opaque resizing off, the panes keep their sizes during a drag and change when the
    // divider is dropped.
    EXPECT_FALSE(pane->opaqueResize());
}

// Opened at its size hint, a split pane gives each pane at least the room it asks for, and a
// scroll pane that shows all needs no scroll bar.
TEST(ContainerFactories, PanesOpenedAtTheirHintShowTheirWholeContent)
{
    // Both orientations are run because the sums differ. Side by side, panes of 120 by 80 and 90
    // by 60 need 210 in width plus the divider, and 80 in height; stacked, they need 120 in width
    // and 140 in height plus the divider.
    for (Qt::Orientation orientation : {Qt::Horizontal, Qt::Vertical}) {
        SCOPED_TRACE(orientation);
        std::unique_ptr<QSplitter> split(SplitPaneFactory::getInstance()->create(
            QStringLiteral("pp_______"), nullptr, orientation, new coretest::HintedWidget({120, 80}),
            new coretest::HintedWidget({90, 60})));
        split->resize(split->sizeHint());
        split->show();
        // Lets the events from showing the window be handled before any size is read.
        QCoreApplication::processEvents();
        for (int i = 0; i < split->count(); ++i) {
            const QWidget *pane = split->widget(i);
            EXPECT_GE(pane->width(), pane->sizeHint().width()) << i;
            EXPECT_GE(pane->height(), pane->sizeHint().height()) << i;
        }
    }
    // A plain QScrollArea limits its size hint to a multiple of the font height, so content of 700
    // by 900 would normally get scroll bars at that size. With both policies at as needed, a bar
    // appears as soon as the view is too small, so two hidden bars mean that the hint covered the
    // whole content.
    std::unique_ptr<QScrollArea> scroll(ScrollPaneFactory::getInstance()->createShowingAll(
        QStringLiteral("sp_______"), Qt::ScrollBarAsNeeded, Qt::ScrollBarAsNeeded));
    scroll->setWidget(new coretest::HintedWidget({700, 900}));
    scroll->resize(scroll->sizeHint());
    scroll->show();
    QCoreApplication::processEvents();
    EXPECT_FALSE(scroll->verticalScrollBar()->isVisible());
    EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible());
}

TEST(ContainerFactories, InnerFrameTellsItsClosing)
{
    RecordingObserver observer;
    std::unique_ptr<QMdiSubWindow> frame(InternalFrameFactory::getInstance()->create(
        QStringLiteral("pl____frm"), &observer, true, true));
    EXPECT_TRUE(frame->windowTitle().isEmpty());
    // The title bar buttons follow from the window flags: created with both arguments true, the
    // frame can be closed but not maximised.
    EXPECT_TRUE(frame->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(frame->windowFlags() & Qt::WindowMaximizeButtonHint);
    frame->show();
    frame->close();
    // The exact list also shows that making the frame visible gave no event; only the closing is
    // told.
    EXPECT_EQ(observer.types(), std::vector<Type>{Type::FrameClosing});
}

} // namespace
} // namespace kelp::gui
