// The image list: clicks change the model's marks by the selection mode, cells keep the
// thumbnail ratio, and the marks are painted from the model.
#include "gui/ImageListModel.h"
#include "gui/ui/ImageListPane.h"

#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QListView>

#include <gtest/gtest.h>

#include <set>

namespace kelp::gui {
namespace {

// Sends mouse presses to a shown image list and checks which marks end up in its model, then
// checks cell sizes and painted pixels. A press goes to the list's viewport, the pane changes the
// marks according to its selection mode, and the tests read them from the model. The list view
// also has a selection of its own, which is checked separately because the two can differ.
// Positions come from the laid-out view, so a pane has to be shown and its events processed before
// anything is clicked.
constexpr int ITEMS = 5;
constexpr int BESIDE = -1; // a click below the last item

// Hues are 60 degrees apart to keep neighbours distinct; a hue must stay below 360, so this works
// for up to six images.
QList<QImage> thumbnails(int count)
{
    QList<QImage> images;
    for (int i = 0; i < count; ++i) {
        QImage image(40, 25, QImage::Format_RGB32);
        image.fill(QColor::fromHsv(i * 60, 200, 200));
        images.append(image);
    }
    return images;
}

// A pane of ITEMS thumbnails, small enough that every item and some space below them show.
struct ShownPane {
    explicit ShownPane(int mode)
        : pane(new ImageListModel(thumbnails(ITEMS)), mode, ImageListPane::SELECT_RECT,
               ImageListPane::DECORATE_NONE)
    {
        // At a width of 120 a cell is at most 74 pixels high (120 / 1.62), so five cells take no
        // more than 370 of the 600 and leave room for a click below them.
        pane.resize(120, 600);
        pane.show();
        // Lets the layout run, because pointOf() relies on the final item rectangles.
        QApplication::processEvents();
    }

    QListView *list() const { return pane.getList(); }
    ImageListModel *model() const { return pane.getImageListModel(); }

    // Gives the centre of an item, or for BESIDE a point 20 pixels below the last one, in viewport
    // coordinates.
    QPoint pointOf(int item) const
    {
        if (item == BESIDE) {
            const QRect last = list()->visualRect(model()->index(ITEMS - 1));
            return QPoint(last.center().x(), last.bottom() + 20);
        }
        return list()->visualRect(model()->index(item)).center();
    }

    // Delivers the event synchronously to the viewport, so the marks can be read as soon as this
    // returns. No release follows, so what the tests see is the effect of the press alone.
    void press(int item, Qt::MouseButton button = Qt::LeftButton,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier,
               QEvent::Type type = QEvent::MouseButtonPress)
    {
        const QPoint pos = pointOf(item);
        QMouseEvent event(type, pos, list()->viewport()->mapToGlobal(pos), button, button,
                          modifiers);
        QApplication::sendEvent(list()->viewport(), &event);
    }

    // Collects the marked rows from the model, not from the list's own selection.
    std::set<int> selected() const
    {
        std::set<int> rows;
        for (int i = 0; i < ITEMS; ++i) {
            if (model()->getSelected(i))
                rows.insert(i);
        }
        return rows;
    }

    ImageListPane pane;
};

struct Click {
    int item;
    bool ctrl = false;
};

// A sequence of clicks in one mode with the marks and the list selection it must leave.
struct ModeCase {
    const char *name;
    int mode;
    std::vector<Click> clicks;
    std::set<int> selected;
    int listSelection; // the list's own selected row, -1 for none
};

class ImageListSelection : public ::testing::TestWithParam<ModeCase> {};

TEST_P(ImageListSelection, FollowsTheMode)
{
    const ModeCase &c = GetParam();
    ShownPane shown(c.mode);
    for (const Click &click : c.clicks)
        shown.press(click.item, Qt::LeftButton, click.ctrl ? Qt::ControlModifier : Qt::NoModifier);
    EXPECT_EQ(shown.selected(), c.selected);
    // This is the view's selection model; in the modes that do not use it, it must stay empty even
    // while items are marked.
    const QModelIndexList own = shown.list()->selectionModel()->selectedIndexes();
    EXPECT_EQ(own.isEmpty() ? -1 : own.first().row(), c.listSelection);
}

// Clicking below the items tells the modes apart: it clears the marks with ONE_SELECTION and
// MULTIPLE_CTRL_SELECTION but keeps them with SINGLE_SELECTION and MULTIPLE_CLICK_SELECTION. With
// SINGLE_SELECTION the list's own row is dropped there although the mark on 2 stays. With Ctrl,
// clicks on 1 and 3 collect both, and a plain click on 2 then leaves just 2.
INSTANTIATE_TEST_SUITE_P(
    Modes, ImageListSelection,
    ::testing::Values(
        ModeCase{"NoSelectionIgnoresClicks", ImageListPane::NO_SELECTION, {{2}}, {}, -1},
        ModeCase{"OneSelectionKeepsTheLastItem", ImageListPane::ONE_SELECTION, {{2}, {4}}, {4}, -1},
        ModeCase{"OneSelectionClearedBeside",
                 ImageListPane::ONE_SELECTION,
                 {{2}, {4}, {BESIDE}},
                 {},
                 -1},
        ModeCase{"SingleSelectionSelectsAndMarksTheList",
                 ImageListPane::SINGLE_SELECTION,
                 {{2}},
                 {2},
                 2},
        ModeCase{
            "SingleSelectionKeptBeside", ImageListPane::SINGLE_SELECTION, {{2}, {BESIDE}}, {2}, -1},
        ModeCase{"SingleSelectionSameItemUnchanged",
                 ImageListPane::SINGLE_SELECTION,
                 {{2}, {2}},
                 {2},
                 2},
        ModeCase{"SingleSelectionMovesToTheNextItem",
                 ImageListPane::SINGLE_SELECTION,
                 {{2}, {3}},
                 {3},
                 3},
        ModeCase{"ClickSelectionTogglesTwiceOff",
                 ImageListPane::MULTIPLE_CLICK_SELECTION,
                 {{2}, {2}},
                 {},
                 -1},
        ModeCase{"ClickSelectionCollects",
                 ImageListPane::MULTIPLE_CLICK_SELECTION,
                 {{1}, {3}, {BESIDE}},
                 {1, 3},
                 -1},
        ModeCase{"CtrlSelectionCollectsWithCtrl",
                 ImageListPane::MULTIPLE_CTRL_SELECTION,
                 {{1, true}, {3, true}},
                 {1, 3},
                 -1},
        ModeCase{"CtrlSelectionPlainClickKeepsOne",
                 ImageListPane::MULTIPLE_CTRL_SELECTION,
                 {{1, true}, {3, true}, {2}},
                 {2},
                 -1},
        ModeCase{"CtrlSelectionCtrlTogglesOff",
                 ImageListPane::MULTIPLE_CTRL_SELECTION,
                 {{1, true}, {1, true}},
                 {},
                 -1},
        ModeCase{"CtrlSelectionClearedBeside",
                 ImageListPane::MULTIPLE_CTRL_SELECTION,
                 {{1, true}, {3, true}, {BESIDE}},
                 {},
                 -1}),
    [](const auto &info) { return std::string(info.param.name); });

// In the toggling mode an extra press that was acted on would show at once: the double click would
// unmark item 2 and the right press would mark item 3.
TEST(ImageListPane, DoubleClicksAndRightPressesChangeNothing)
{
    ShownPane shown(ImageListPane::MULTIPLE_CLICK_SELECTION);
    shown.press(2);
    // The second press of a double click does not toggle the item back.
    shown.press(2, Qt::LeftButton, Qt::NoModifier, QEvent::MouseButtonDblClick);
    shown.press(3, Qt::RightButton);
    EXPECT_EQ(shown.selected(), (std::set<int>{2}));
}

// The handler reads the mark while the signal is being delivered, so a true value proves that the
// model was changed before the signal went out. It also shows that setName() reaches the inner
// list, whose object name the handler records.
TEST(ImageListPane, ListenersHearThePressAfterTheMarksChanged)
{
    ShownPane shown(ImageListPane::ONE_SELECTION);
    shown.pane.setName(QStringLiteral("lt___x001"));
    std::vector<std::pair<QString, bool>> heard;
    QObject::connect(&shown.pane, &ImageListPane::mousePressed,
                     [&](QListView *list, QMouseEvent *) {
                         heard.emplace_back(list->objectName(), shown.model()->getSelected(1));
                     });
    shown.press(1);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].first, QStringLiteral("lt___x001"));
    EXPECT_TRUE(heard[0].second);
    EXPECT_EQ(shown.pane.getName(), QStringLiteral("lt___x001"));
}

// The cell takes the full viewport width, and its height is the width divided by 1.62 and cut to
// an integer, about 200 for 324 and 100 for 162. The second width checks that cells follow a later
// resize.
TEST(ImageListPane, CellsSpanTheListAtTheThumbnailRatio)
{
    ImageListPane pane(new ImageListModel(thumbnails(3)));
    pane.show();
    for (const int width : {324, 162}) {
        SCOPED_TRACE(width);
        // The pane is sized so that the list's viewport gets the width asked for.
        const int chrome = pane.width() - pane.getList()->viewport()->width();
        pane.resize(width + chrome, 500);
        QApplication::processEvents();
        // Asserted, because the sizes below mean nothing if the viewport did not get the requested
        // width.
        ASSERT_EQ(pane.getList()->viewport()->width(), width);
        EXPECT_EQ(pane.getCellSize(), QSize(width, static_cast<int>(width / 1.62)));
        EXPECT_EQ(pane.getList()->visualRect(pane.getImageListModel()->index(1)).size(),
                  pane.getCellSize());
    }
}

TEST(ImageListPane, SelectionMarkIsPaintedOverTheDecoration)
{
    ImageListPane pane(new ImageListModel(thumbnails(1)), ImageListPane::ONE_SELECTION,
                       ImageListPane::SELECT_RECT, ImageListPane::DECORATE_CROSS);
    pane.resize(200, 400);
    pane.show();
    QApplication::processEvents();
    ImageListModel *model = pane.getImageListModel();
    const QRect cell = pane.getList()->visualRect(model->index(0));
    // Renders the viewport anew on each call, which is how a changed mark becomes visible although
    // the model sends no notification. Coordinates are relative to the cell.
    const auto pixel = [&](int x, int y) {
        return QColor(
            pane.getList()->viewport()->grab().toImage().pixel(cell.left() + x, cell.top() + y));
    };
    const int midX = cell.width() / 2;
    // The row where the line from the top left to the bottom right corner crosses the middle
    // column. In a cell of 200 x 123 that is 100 * 122 / 199 = 61.
    const int onDiagonal = midX * (cell.height() - 1) / (cell.width() - 1);
    // The thumbnail itself must not be red here, or the check for the cross would prove nothing.
    const QColor plain = pixel(midX, onDiagonal);
    EXPECT_NE(plain, QColor(Qt::red));

    model->setDecorated(0, true);
    EXPECT_EQ(pixel(midX, onDiagonal), QColor(Qt::red));
    // The corner lies on the cross and also on the selection rectangle, so its colour shows which
    // of the two was painted last.
    EXPECT_EQ(pixel(0, 0), QColor(Qt::red));

    model->setSelected(0, true);
    EXPECT_EQ(pixel(midX, onDiagonal), QColor(Qt::red)); // the cross under ...
    EXPECT_EQ(pixel(0, 0), QColor(Qt::blue));            // ... the rectangle
    // Halfway down the left edge there is no cross, so blue here comes from the rectangle alone.
    EXPECT_EQ(pixel(0, cell.height() / 2), QColor(Qt::blue));

    // Without a selection mode the selection mark is not shown.
    pane.setSelection(ImageListPane::NO_SELECTION);
    // With the rectangle gone, the corner shows the cross again.
    EXPECT_EQ(pixel(0, 0), QColor(Qt::red));
}

} // namespace
} // namespace kelp::gui
