// The factories of the composite panes: the key reaches the inner widget that fires, and the
// forwarding listeners pass on settled, operator-made events only.
#include "GuiCoreTestSupport.h"

#include "gui/ImageListModel.h"
#include "gui/ui/GuidancePane.h"
#include "gui/ui/GuidancePaneFactory.h"
#include "gui/ui/ImageComponent.h"
#include "gui/ui/ImageComponentFactory.h"
#include "gui/ui/ImageListPane.h"
#include "gui/ui/ImageListPaneFactory.h"
#include "gui/ui/ListPane.h"
#include "gui/ui/ListPaneFactory.h"
#include "gui/ui/ProgressBarFactory.h"
#include "gui/ui/SafetyProgressBar.h"
#include "gui/ui/StoppableList.h"
#include "gui/ui/TablePane.h"
#include "gui/ui/TablePaneFactory.h"

#include <QtCore/QItemSelectionModel>
#include <QtGui/QStandardItemModel>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QListView>
#include <QtWidgets/QMenu>
#include <QtWidgets/QTableView>

#include <gtest/gtest.h>

#include <memory>

namespace kelp::gui {
namespace {

using coretest::RecordingObserver;
using Type = ComponentEvent::Type;

// Presses at one point and moves to another, both in viewport coordinates, because item views take
// their mouse input there. The button stays down on return: the caller checks the state in
// mid-drag and then sends the release itself.
void dragAcross(QAbstractItemView *view, const QPoint &from, const QPoint &to)
{
    QWidget *viewport = view->viewport();
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, from);
    // For a move, the button that caused the event is NoButton, while the held buttons include the
    // left one; that is what makes it a drag.
    QMouseEvent move(QEvent::MouseMove, to, viewport->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
}

// A drag from the first row to the third gives no event until the release and then exactly one.
// Emptying the selection afterwards adds none.
TEST(ListPaneFactoryTest, ForwardsSettledNonEmptySelectionsOnly)
{
    RecordingObserver observer;
    std::unique_ptr<ListPane> pane(ListPaneFactory::getInstance()->create(
        QStringLiteral("lt___o080"), &observer, 4, {"a", "b", "c", "d"}, 1));
    EXPECT_TRUE(observer.oHeard_l.empty()) << "filling at creation is silent";
    // The list needs a real size before visualRect() can give usable points for the mouse events.
    pane->resize(150, 200);
    pane->show();
    StoppableList *list = pane->getList();
    EXPECT_EQ(list->objectName(), QStringLiteral("lt___o080"));

    const QPoint first = list->visualRect(list->model()->index(0, 0)).center();
    const QPoint third = list->visualRect(list->model()->index(2, 0)).center();
    dragAcross(list, first, third);
    EXPECT_TRUE(observer.oHeard_l.empty()) << "nothing while the drag adjusts";
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, Qt::NoModifier, third);
    ASSERT_EQ(observer.oHeard_l.size(), 1u);
    EXPECT_EQ(observer.oHeard_l[0].sSource, QStringLiteral("lt___o080"));
    // Compared with the list's own answer, so the event and the list must agree on the index.
    EXPECT_EQ(observer.oHeard_l[0].oEvent.iIndex, list->getSelectedIndex());

    list->clearSelection();
    EXPECT_EQ(observer.oHeard_l.size(), 1u) << "an empty selection is not forwarded";
}

class TablePaneFactoryTest : public ::testing::Test {
protected:
    // Builds a shown table of four rows and two columns whose pane has the popup attached. The
    // cells hold no text; the tests need only valid indexes and row geometry.
    TablePaneFactoryTest()
    {
        i_pPopup = new QMenu;
        i_pPopup->addAction(QStringLiteral("Entry"));
        // The pane takes over the menu here, so the fixture keeps a plain pointer and does not
        // delete it.
        i_oPane.reset(TablePaneFactory::getInstance()->create(QStringLiteral("tl___o090"),
                                                              &i_oObserver, i_pPopup));
        auto *model = qobject_cast<QStandardItemModel *>(table()->model());
        model->setColumnCount(2);
        model->setRowCount(4);
        i_oPane->resize(300, 200);
        i_oPane->show();
    }
    // The body runs before the members are destroyed, so the menu still exists when it is hidden;
    // the pane deletes it afterwards.
    ~TablePaneFactoryTest() override { i_pPopup->hide(); }

    QTableView *table() const { return i_oPane->getTable(); }
    // Centre of the row's first cell in viewport coordinates, ready for mouse events sent to the
    // viewport.
    QPoint cell(int row) const
    {
        return table()->visualRect(table()->model()->index(row, 0)).center();
    }

    // Declared before i_oPane so that it is destroyed after it: the pane holds the observer's
    // address.
    RecordingObserver i_oObserver;
    QMenu *i_pPopup = nullptr; // owned by the pane
    std::unique_ptr<TablePane> i_oPane;
};

// The key sits on the header too, so a press there reaches the observer under the same name as one
// in the table.
TEST_F(TablePaneFactoryTest, PaneTableAndHeaderAllCarryTheKey)
{
    EXPECT_EQ(i_oPane->objectName(), QStringLiteral("tl___o090"));
    EXPECT_EQ(table()->objectName(), QStringLiteral("tl___o090"));
    EXPECT_EQ(table()->horizontalHeader()->objectName(), QStringLiteral("tl___o090"));
}

// With a popup attached, a right press opens the menu and no MousePressed is told. A left press on
// the same cell is forwarded and opens nothing that the test has to close.
TEST_F(TablePaneFactoryTest, PopupGestureShowsTheMenuInsteadOfForwarding)
{
    QTest::mousePress(table()->viewport(), Qt::RightButton, Qt::NoModifier, cell(1));
    EXPECT_TRUE(i_pPopup->isVisible());
    for (const auto &heard : i_oObserver.oHeard_l)
        EXPECT_NE(heard.oEvent.eType, Type::MousePressed);
    // Closed first, so that the left press is not sent while a popup is open.
    i_pPopup->hide();

    // Drops what the right press may have left, so that index 0 below belongs to the left press.
    i_oObserver.oHeard_l.clear();
    QTest::mousePress(table()->viewport(), Qt::LeftButton, Qt::NoModifier, cell(1));
    QTest::mouseRelease(table()->viewport(), Qt::LeftButton, Qt::NoModifier, cell(1));
    QCoreApplication::processEvents();
    ASSERT_FALSE(i_oObserver.oHeard_l.empty());
    // The press is told first, ahead of a selection event from the same click.
    EXPECT_EQ(i_oObserver.oHeard_l[0].oEvent.eType, Type::MousePressed);
    EXPECT_EQ(i_oObserver.oHeard_l[0].sSource, QStringLiteral("tl___o090"));
}

// The drag passes over rows 0 to 2, yet the observer gets a single ListSelection, after the button
// is up.
TEST_F(TablePaneFactoryTest, SelectionIsToldOnceTheDragEnds)
{
    dragAcross(table(), cell(0), cell(2));
    for (const auto &heard : i_oObserver.oHeard_l)
        EXPECT_NE(heard.oEvent.eType, Type::ListSelection) << "nothing while adjusting";
    QTest::mouseRelease(table()->viewport(), Qt::LeftButton, Qt::NoModifier, cell(2));
    QCoreApplication::processEvents();
    int selections = 0;
    // Adds 1 for each matching event, as the comparison converts to 0 or 1; other kinds, such as
    // the press, do not count.
    for (const auto &heard : i_oObserver.oHeard_l)
        selections += heard.oEvent.eType == Type::ListSelection;
    EXPECT_EQ(selections, 1);

    // A selection made from code is settled at once.
    i_oObserver.oHeard_l.clear();
    table()->selectRow(3);
    // No release and no processEvents() in between: the event has arrived by the time selectRow()
    // returns.
    ASSERT_EQ(i_oObserver.oHeard_l.size(), 1u);
    // The index is the zero-based row, so the last of four rows is 3.
    EXPECT_EQ(i_oObserver.oHeard_l[0].oEvent.iIndex, 3);
}

TEST_F(TablePaneFactoryTest, HeaderPressesAndReleasedKeysAreForwarded)
{
    QHeaderView *header = table()->horizontalHeader();
    // The header has a viewport of its own, and the press has to go there, not to the table's.
    QTest::mousePress(header->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QTest::mouseRelease(header->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    // A release without a press before it is enough, since keys are forwarded on release.
    QTest::keyRelease(table(), Qt::Key_Down);
    std::vector<Type> kinds;
    for (const auto &heard : i_oObserver.oHeard_l) {
        // A click on a table header can also select its column, so selection events are left out
        // of the comparison. The remaining list shows that the mouse release is not forwarded.
        if (heard.oEvent.eType != Type::ListSelection)
            kinds.push_back(heard.oEvent.eType);
    }
    EXPECT_EQ(kinds, (std::vector<Type>{Type::MousePressed, Type::KeyReleased}));
    EXPECT_EQ(i_oObserver.oHeard_l.back().oEvent.iKey, int(Qt::Key_Down));
}

// The first row is the one that forwards; each other row changes one condition of it, the mode,
// the button or the click count, and must yield no press.
TEST(ImageListPaneFactoryTest, ForwardsSingleLeftPressesWhileThePaneSelects)
{
    struct Case {
        const char *name;
        int mode;
        Qt::MouseButton button;
        bool doubleClick;
        bool forwarded;
    };
    const Case cases[] = {
        {"LeftPress", ImageListPane::ONE_SELECTION, Qt::LeftButton, false, true},
        {"NoSelectionMode", ImageListPane::NO_SELECTION, Qt::LeftButton, false, false},
        {"RightPress", ImageListPane::ONE_SELECTION, Qt::RightButton, false, false},
        {"DoubleClick", ImageListPane::ONE_SELECTION, Qt::LeftButton, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        RecordingObserver observer;
        std::unique_ptr<ImageListPane> pane(ImageListPaneFactory::getInstance()->create(
            QStringLiteral("lt___o100"), &observer, c.mode, ImageListPane::SELECT_CROSS,
            ImageListPane::DECORATE_NONE));
        // The picture's content does not matter; one entry is needed so that index (0, 0) exists
        // and has a place to click.
        QImage image(32, 20, QImage::Format_RGB32);
        image.fill(Qt::blue);
        pane->getImageListModel()->addImage(image);
        pane->resize(160, 300);
        pane->show();
        QCoreApplication::processEvents(); // lets the pane size its cells
        QListView *list = pane->getList();
        EXPECT_EQ(list->objectName(), QStringLiteral("lt___o100"));
        EXPECT_EQ(pane->getSelImage(), ImageListPane::SELECT_CROSS);
        const QPoint at = list->visualRect(list->model()->index(0, 0)).center();
        if (c.doubleClick) {
            QTest::mouseDClick(list->viewport(), c.button, Qt::NoModifier, at);
        } else {
            QTest::mousePress(list->viewport(), c.button, Qt::NoModifier, at);
            QTest::mouseRelease(list->viewport(), c.button, Qt::NoModifier, at);
        }
        int presses = 0;
        // Counts presses only, so other kinds of event would not disturb the result.
        for (const auto &heard : observer.oHeard_l)
            presses += heard.oEvent.eType == Type::MousePressed;
        EXPECT_EQ(presses, c.forwarded ? 1 : 0);
        // The list of events may be empty in the other cases, so its first entry is read only
        // here.
        if (c.forwarded) {
            EXPECT_EQ(observer.oHeard_l[0].sSource, QStringLiteral("lt___o100"));
        }
    }
}

// What the observer of an image list reads from the model while it is told of a press.
class MarkReadingObserver final : public IfComponentObserver {
public:
    // Adds one entry per notification, whatever its kind, so the size of oSeen_l is also the
    // number of calls. Without a model or a row it records false and does not ask for the mark.
    void update(QObject *, const ComponentEvent &) override
    {
        oSeen_l.push_back(pModel && pModel->rowCount() > 0 && pModel->getSelected(0));
    }
    // Not owned. It stays null until the test sets it, since the model comes with the pane and the
    // pane is created with this observer.
    ImageListModel *pModel = nullptr;
    std::vector<bool> oSeen_l;
};

// Compares the mark read inside the notification with the mark after the click. If the observer
// were told before the model was updated, it would read the old mark on a click that changes it.
TEST(ImageListPaneFactoryTest, ObserverSeesTheMarksAlreadyUpdated)
{
    MarkReadingObserver observer;
    std::unique_ptr<ImageListPane> pane(ImageListPaneFactory::getInstance()->create(
        QStringLiteral("lt___o101"), &observer, ImageListPane::MULTIPLE_CLICK_SELECTION,
        ImageListPane::SELECT_RECT, ImageListPane::DECORATE_NONE));
    observer.pModel = pane->getImageListModel();
    QImage image(32, 20, QImage::Format_RGB32);
    image.fill(Qt::blue);
    pane->getImageListModel()->addImage(image);
    pane->resize(160, 300);
    pane->show();
    QCoreApplication::processEvents();
    QListView *list = pane->getList();
    const QPoint at = list->visualRect(list->model()->index(0, 0)).center();
    for (int click = 0; click < 2; ++click) {
        // The delay of 1000 ms before the press keeps the second click from counting as a double
        // click, which would not be forwarded.
        QTest::mousePress(list->viewport(), Qt::LeftButton, Qt::NoModifier, at, 1000);
        QTest::mouseRelease(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        // One notification per click, and a guard for back() below, which needs a non-empty list.
        ASSERT_EQ(observer.oSeen_l.size(), size_t(click + 1));
        EXPECT_EQ(observer.oSeen_l.back(), pane->getImageListModel()->getSelected(0));
    }
}

// Checks that arguments given to create() arrive in the widget and that the short form of the
// progress bar call gives a horizontal bar from 0 to 100.
TEST(SimplePaneFactories, NamedAndSetUpAsAsked)
{
    std::unique_ptr<GuidancePane> guidance(
        GuidancePaneFactory::getInstance()->create(QStringLiteral("sp____gdc"), 3, 60));
    EXPECT_EQ(guidance->objectName(), QStringLiteral("sp____gdc"));
    EXPECT_EQ(guidance->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(guidance->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);

    std::unique_ptr<SafetyProgressBar> plain(
        ProgressBarFactory::getInstance()->create(QStringLiteral("pb____prg")));
    EXPECT_EQ(plain->minimum(), 0);
    EXPECT_EQ(plain->maximum(), 100);
    EXPECT_EQ(plain->orientation(), Qt::Horizontal);
    // Kept for comparison: since the default bar is not green, the green of the second bar must
    // come from the argument.
    const QColor defaultBar = plain->palette().color(QPalette::Highlight);
    // The long form: orientation, range and bar colour are passed in, and 50 replaces the default
    // maximum of 100.
    std::unique_ptr<SafetyProgressBar> coloured(ProgressBarFactory::getInstance()->create(
        QStringLiteral("pb____prh"), Qt::Vertical, 5, 50, QColor(Qt::green)));
    EXPECT_EQ(coloured->palette().color(QPalette::Highlight), QColor(Qt::green));
    EXPECT_NE(defaultBar, QColor(Qt::green));
    EXPECT_EQ(coloured->maximum(), 50);
    EXPECT_EQ(coloured->orientation(), Qt::Vertical);

    std::unique_ptr<ImageComponent> image(
        ImageComponentFactory::getInstance()->create(QStringLiteral("cp____img")));
    EXPECT_EQ(image->frameShadow(), QFrame::Sunken);
}

} // namespace
} // namespace kelp::gui
