// The stoppable widgets: recorded listeners hear the widget only between startListener and
// stopListener, whatever order or repetition of the two calls, and a list drag ends with one
// settled event.
#include "GuiCoreTestSupport.h"

#include "gui/ui/StoppableCheckBox.h"
#include "gui/ui/StoppableComboBox.h"
#include "gui/ui/StoppableList.h"
#include "gui/ui/StoppableRadioButton.h"
#include "gui/ui/StoppableSlider.h"
#include "gui/ui/StoppableTabbedPane.h"

#include <QtCore/QItemSelectionModel>
#include <QtCore/QStringListModel>
#include <QtTest/QTest>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QLabel>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string_view>

namespace kelp::gui {
namespace {

using coretest::RecordingListener;

// One stoppable widget seen through the protocol every kind shares.
struct Subject {
    // Owns the widget that the functions below reach through a raw pointer, so they may be called
    // only while this Subject holds it. Moving the Subject is harmless, as the widget itself stays
    // where it is on the heap.
    std::unique_ptr<QWidget> oWidget;
    std::function<void(const std::shared_ptr<IfComponentListener> &)> add;
    std::function<void(const std::shared_ptr<IfComponentListener> &)> remove;
    std::function<void()> start;
    std::function<void()> stop;
    std::function<void(int)> change; // a change made from code; n makes each call differ
};

// Binds one widget to the common protocol. The add and remove methods come as member pointers
// because their names differ from kind to kind, while startListener() and stopListener() are
// called by name. Callers spell out W because it cannot be deduced from a lambda passed as a
// std::function.
template <class W>
Subject protocolOf(std::unique_ptr<W> widget, std::function<void(W *, int)> change,
                   void (W::*add)(const std::shared_ptr<IfComponentListener> &),
                   void (W::*remove)(const std::shared_ptr<IfComponentListener> &))
{
    // Taken before the move two lines down, after which the parameter is empty.
    W *w = widget.get();
    Subject subject;
    subject.oWidget = std::move(widget);
    subject.add = [w, add](const auto &l) { (w->*add)(l); };
    subject.remove = [w, remove](const auto &l) { (w->*remove)(l); };
    subject.start = [w] { w->startListener(); };
    subject.stop = [w] { w->stopListener(); };
    subject.change = [w, change](int n) { change(w, n); };
    return subject;
}

struct KindCase {
    const char *name;
    // Builds a new widget on each call, so that no listener or started state passes from one test
    // to the next.
    std::function<Subject()> make;
};

// One entry per stoppable widget. A new kind added here is covered by both protocol tests,
// provided its change function really alters the widget for consecutive values of n; a call that
// changes nothing raises no event, and the tests would take that for a deaf listener.
std::vector<KindCase> kinds()
{
    return {
        {"CheckBox",
         [] {
             return protocolOf<StoppableCheckBox>(
                 std::make_unique<StoppableCheckBox>(),
                 [](StoppableCheckBox *w, int) { w->toggle(); },
                 &StoppableCheckBox::addItemListener, &StoppableCheckBox::removeItemListener);
         }},
        {"RadioButton",
         [] {
             return protocolOf<StoppableRadioButton>(
                 std::make_unique<StoppableRadioButton>(),
                 [](StoppableRadioButton *w, int) {
                     w->setAutoExclusive(false); // alone, so it may be switched off again
                     w->toggle();
                 },
                 &StoppableRadioButton::addItemListener, &StoppableRadioButton::removeItemListener);
         }},
        {"List",
         [] {
             return protocolOf<StoppableList>(
                 std::make_unique<StoppableList>(QStringList{"a", "b", "c"}),
                 [](StoppableList *w, int n) {
                     // Consecutive n pick different rows, and ClearAndSelect drops the old row in
                     // the same step.
                     w->selectionModel()->select(w->model()->index(n % 3, 0),
                                                 QItemSelectionModel::ClearAndSelect);
                 },
                 &StoppableList::addListSelectionListener,
                 &StoppableList::removeListSelectionListener);
         }},
        {"Slider",
         [] {
             // Odd n gives 10 and even n gives 90, so each call moves the slider.
             return protocolOf<StoppableSlider>(
                 std::make_unique<StoppableSlider>(),
                 [](StoppableSlider *w, int n) { w->setValue(n % 2 ? 10 : 90); },
                 &StoppableSlider::addChangeListener, &StoppableSlider::removeChangeListener);
         }},
        {"ComboBox",
         [] {
             auto combo = std::make_unique<StoppableComboBox>();
             // A filled combo box starts at index 0. The change function alternates between 1 and
             // 2 and avoids 0, so even the first call is a real change whether n is odd or even.
             combo->addItems({"a", "b", "c"});
             return protocolOf<StoppableComboBox>(
                 std::move(combo),
                 [](StoppableComboBox *w, int n) { w->setCurrentIndex(1 + n % 2); },
                 &StoppableComboBox::addItemListener, &StoppableComboBox::removeItemListener);
         }},
        {"TabbedPane",
         [] {
             // Same scheme as the combo box: the first tab added becomes the current one, and the
             // changes alternate between the other two.
             auto tabs = std::make_unique<StoppableTabbedPane>();
             for (const char *title : {"a", "b", "c"})
                 tabs->addTab(new QWidget, QLatin1String(title));
             return protocolOf<StoppableTabbedPane>(
                 std::move(tabs),
                 [](StoppableTabbedPane *w, int n) { w->setCurrentIndex(1 + n % 2); },
                 &StoppableTabbedPane::addChangeListener,
                 &StoppableTabbedPane::removeChangeListener);
         }},
    };
}

// Walks each kind through stopped, started twice, stopped twice and started again, and counts what
// one listener hears on the way.
TEST(StoppableWidgets, ListenersHearOnlyWhileStartedAndOncePerEvent)
{
    // Runs on across the kinds and is never reset, so that two successive changes to a widget
    // always get consecutive numbers.
    int n = 0;
    for (const KindCase &kind : kinds()) {
        SCOPED_TRACE(kind.name);
        Subject subject = kind.make();
        auto listener = std::make_shared<RecordingListener>();
        subject.add(listener);

        subject.change(++n); // constructed stopped: nobody hears
        EXPECT_TRUE(listener->oHeard_l.empty());

        subject.start();
        subject.start(); // a second start attaches nothing more
        subject.change(++n);
        ASSERT_FALSE(listener->oHeard_l.empty());
        // The number of events per change depends on the kind, so it is measured once and later
        // counts are compared with it.
        const size_t perChange = listener->oHeard_l.size();
        EXPECT_LE(perChange, 2u); // a combo tells the item left and the item chosen

        subject.stop();
        subject.stop(); // harmless when stopped
        subject.change(++n);
        EXPECT_EQ(listener->oHeard_l.size(), perChange);

        subject.start();
        subject.change(++n);
        // Exactly one more change has been heard: the restart attached the listener once, and the
        // change made while stopped was not delivered late.
        EXPECT_EQ(listener->oHeard_l.size(), 2 * perChange);
    }
}

// Adding and removing edit only the recorded list; the set attached to the widget is fixed by the
// last start.
TEST(StoppableWidgets, ListenersJoinAndLeaveAtTheNextStopStartPair)
{
    int n = 0;
    for (const KindCase &kind : kinds()) {
        SCOPED_TRACE(kind.name);
        Subject subject = kind.make();
        auto early = std::make_shared<RecordingListener>();
        auto late = std::make_shared<RecordingListener>();
        subject.add(early);
        subject.start();
        subject.add(late);
        subject.remove(early);
        subject.change(++n);
        EXPECT_FALSE(early->oHeard_l.empty()) << "removed while started stays attached";
        EXPECT_TRUE(late->oHeard_l.empty()) << "added while started waits for a restart";

        // The stop has to detach the early listener although it is no longer on the recorded list;
        // otherwise it would go on hearing the widget after the restart.
        subject.stop();
        subject.start();
        // The early listener already heard the first change, so its count is noted here and must
        // not grow.
        const size_t earlyHeard = early->oHeard_l.size();
        subject.change(++n);
        EXPECT_EQ(early->oHeard_l.size(), earlyHeard);
        EXPECT_FALSE(late->oHeard_l.empty());
    }
}

// One change of index gives two events, in this order: ItemDeselected with the text of the old
// item, then ItemSelected with that of the new one. The source is the object name of the combo
// box.
TEST(StoppableComboBoxEvents, AChangeTellsTheItemLeftThenTheItemChosen)
{
    StoppableComboBox combo;
    combo.setObjectName(QStringLiteral("mx___o001"));
    combo.addItems({"a", "b"});
    auto listener = std::make_shared<RecordingListener>();
    combo.addItemListener(listener);
    combo.startListener();
    combo.setCurrentIndex(1);
    ASSERT_EQ(listener->oHeard_l.size(), 2u);
    EXPECT_EQ(listener->oHeard_l[0].oEvent.eType, ComponentEvent::Type::ItemDeselected);
    EXPECT_EQ(listener->oHeard_l[0].oEvent.sCommand, QStringLiteral("a"));
    EXPECT_EQ(listener->oHeard_l[1].oEvent.eType, ComponentEvent::Type::ItemSelected);
    EXPECT_EQ(listener->oHeard_l[1].oEvent.sCommand, QStringLiteral("b"));
    EXPECT_EQ(listener->oHeard_l[1].sSource, QStringLiteral("mx___o001"));

    // Changed from code while stopped, the next operator change leaves the current item.
    combo.stopListener();
    // Nobody hears this step, but the combo box must still take note of it. If it remembered the
    // last item it had reported, the next change would name "b" as the item left instead of "a".
    combo.setCurrentIndex(0);
    combo.startListener();
    listener->oHeard_l.clear();
    combo.setCurrentIndex(1);
    ASSERT_EQ(listener->oHeard_l.size(), 2u);
    EXPECT_EQ(listener->oHeard_l[0].oEvent.sCommand, QStringLiteral("a"));
}

// One listener sits on both buttons, so its record shows the order of events across the group.
TEST(StoppableRadioButtonEvents, ChoosingAnotherButtonDeselectsTheFirst)
{
    QWidget panel;
    auto *one = new StoppableRadioButton(&panel);
    auto *two = new StoppableRadioButton(&panel);
    // The group makes the buttons exclusive but does not own them; they belong to the panel.
    QButtonGroup group;
    group.addButton(one);
    group.addButton(two);
    auto listener = std::make_shared<RecordingListener>();
    for (StoppableRadioButton *button : {one, two}) {
        button->addItemListener(listener);
        button->startListener();
    }
    one->setChecked(true);
    // A single call that yields two events: the first button goes off, then the second comes on.
    // Together with the earlier selection that makes the three types expected below.
    two->setChecked(true);
    std::vector<ComponentEvent::Type> types;
    for (const auto &heard : listener->oHeard_l)
        types.push_back(heard.oEvent.eType);
    EXPECT_EQ(types, (std::vector<ComponentEvent::Type>{ComponentEvent::Type::ItemSelected,
                                                        ComponentEvent::Type::ItemDeselected,
                                                        ComponentEvent::Type::ItemSelected}));
}

// While the mouse button is down, each selection event is marked as adjusting; the release adds a
// final one that is not. Listeners can therefore skip the steps in between and act on the last.
TEST(StoppableListEvents, ADragIsAdjustingUntilTheButtonIsReleased)
{
    StoppableList list(QStringList{"a", "b", "c", "d"});
    list.setSelectionMode(QAbstractItemView::SingleSelection);
    list.resize(120, 200);
    // The list needs a size and has to be shown, so that the rows have real positions for the
    // mouse to hit.
    list.show();
    auto listener = std::make_shared<RecordingListener>();
    list.addListSelectionListener(listener);
    list.startListener();

    QWidget *viewport = list.viewport();
    const QPoint first = list.visualRect(list.model()->index(0, 0)).center();
    const QPoint third = list.visualRect(list.model()->index(2, 0)).center();
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, first);
    // Built by hand to describe a drag: no button changes in this event, but the left one is held.
    // sendEvent() delivers it at once, so its effects are recorded when the call returns.
    QMouseEvent move(QEvent::MouseMove, third, viewport->mapToGlobal(third), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
    ASSERT_FALSE(listener->oHeard_l.empty());
    for (const auto &heard : listener->oHeard_l)
        EXPECT_TRUE(heard.oEvent.bAdjusting);

    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, third);
    ASSERT_FALSE(listener->oHeard_l.empty());
    // Only the last event is checked, because it is the one that must carry the settled state and
    // the index finally selected.
    EXPECT_FALSE(listener->oHeard_l.back().oEvent.bAdjusting);
    EXPECT_EQ(listener->oHeard_l.back().oEvent.iIndex, list.getSelectedIndex());
    EXPECT_FALSE(list.getValueIsAdjusting());
}

// Setting a model gives the view a new selection model, and a listener bound to the old one would
// fall silent. The list has to carry its started listeners over without a stop and start by the
// caller.
TEST(StoppableListEvents, ANewModelKeepsTheListenersStarted)
{
    StoppableList list;
    auto listener = std::make_shared<RecordingListener>();
    list.addListSelectionListener(listener);
    list.startListener();
    QStringListModel model(QStringList{"x", "y"});
    list.setModel(&model);
    // Fetched after setModel(), since the earlier selection model no longer belongs to the view.
    list.selectionModel()->select(model.index(1, 0), QItemSelectionModel::ClearAndSelect);
    // Exactly one event: the exchange of models is not itself reported, and the listener is not
    // attached twice.
    ASSERT_EQ(listener->oHeard_l.size(), 1u);
    EXPECT_EQ(listener->oHeard_l[0].oEvent.iIndex, 1);
    // The model is declared after the list and so is destroyed before it; detaching it here keeps
    // the list from holding it at that point.
    list.setModel(nullptr);
}

} // namespace
} // namespace kelp::gui

namespace kelp::gui {
namespace {

// Counts the paints a widget receives.
class PaintCounter final : public QObject {
public:
    int nPaints = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++nPaints;
        // False passes the event on, so the widget still paints as usual while it is being
        // counted.
        return false;
    }
};

// A change inside a page that leaves the tab bar and the page area where they are (a label's
// text) repaints what changed, not the whole pane with its tab bar. A page that needs more room
// still passes its size on to the window, which grows the pane; a longer tab title widens the
// tab bar.
TEST(StoppableTabbedPaneLayout, APageChangeRepaintsThePageNotThePane)
{
    struct Case {
        const char *name;
        std::function<void(QLabel *, StoppableTabbedPane *)> change;
        // Whether the tab bar must receive a paint. False is as strict as true: then not even one
        // is allowed.
        bool barRepainted;
    };
    // Only the first change leaves the geometry alone. A minimum height of 500 exceeds the
    // window's 200 and forces it to grow, and the longer title widens the bar itself.
    const Case cases[] = {
        {"label text", [](QLabel *label, StoppableTabbedPane *) {
             label->setText(QStringLiteral("A longer text than before"));
         }, false},
        {"taller page", [](QLabel *label, StoppableTabbedPane *) { label->setMinimumHeight(500); },
         true},
        {"longer tab title", [](QLabel *, StoppableTabbedPane *pane) {
             pane->setTabText(0, QStringLiteral("A much longer title for the first tab"));
         }, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QWidget window;
        // Created without a parent; the layout below makes the pane a child of the window, which
        // then deletes it.
        auto *pane = new StoppableTabbedPane;
        auto *page = new QWidget;
        auto *label = new QLabel(QStringLiteral("Text"), page);
        (new QVBoxLayout(page))->addWidget(label);
        pane->addTab(page, QStringLiteral("One"));
        pane->addTab(new QWidget, QStringLiteral("Two"));
        (new QVBoxLayout(&window))->addWidget(pane);
        window.resize(300, 200);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        // Works off what is still pending from showing the window, so that those first paints are
        // not counted as a result of the change.
        QCoreApplication::processEvents();
        const int barWidth = pane->tabBar()->width();
        PaintCounter bar;
        pane->tabBar()->installEventFilter(&bar);

        c.change(label, pane);
        // Several rounds, because handling a layout request can post further resize and paint
        // events that only a later round delivers.
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        EXPECT_EQ(bar.nPaints > 0, c.barRepainted);
        // For the taller page this proves that the new minimum travelled through the pane up to
        // the window; in the other cases the minimum is 0 and the check holds trivially.
        EXPECT_GE(pane->height(), label->minimumHeight());
        // The label must also have been laid out again, with enough width for its present text.
        EXPECT_GE(label->width(), label->minimumSizeHint().width());
        // The string_view makes this a comparison of characters and not of pointers.
        if (c.name == std::string_view("longer tab title")) {
            EXPECT_GT(pane->tabBar()->width(), barWidth);
        }
        // The counter is declared after the window and goes out of scope first, so it is taken off
        // while both still exist.
        pane->tabBar()->removeEventFilter(&bar);
    }
}

} // namespace
} // namespace kelp::gui
