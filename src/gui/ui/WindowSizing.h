// The one sizing rule of every window and dialog. Opened without stored bounds, a window opens
// at least at its content's size hint; stored bounds below the content's minimum are raised to
// it; a size hint larger than the screen is cut to the screen (stored bounds are kept as they
// are). GUI thread only; stateless.
#pragma once

#include <optional>

class QRect;
class QLineEdit;
class QScrollArea;
class QSize;
class QSplitter;
class QTabWidget;
class QTableView;
class QWidget;

namespace kelp::gui {

class WindowSizing {
public:
    // The bounds window opens at, from bounds (stored, or the defaults when stored is false).
    static QRect fit(const QWidget &window, const QRect &bounds, bool stored);
    // Sets those bounds on window, once its text fields have room for their texts
    // (giveTextRoom).
    static void apply(QWidget &window, const QRect &bounds, bool stored);
    // Raises the minimum width of each text field inside window to what its text needs, so a
    // name or path shown there is not cut (spin boxes and combo boxes size their own fields).
    static void giveTextRoom(QWidget &window);
    // Makes a text field at least as wide as the text shown whole asks for.
    static void giveTextRoom(QLineEdit &field, const QString &text);
    // The size the content needs: its size hint, at least its minimum, within the screen.
    // Its tab panes' titles count as content: a window opened by this rule shows them all.
    static QSize contentSize(const QWidget &window);
    // Without a divider of the operator's: sets split's divider so that its pane `pane` (0 or 1)
    // gets the room its content asks for along the split, as far as the other pane keeps the
    // room it asks for; the other pane gets the rest. false (nothing set) while split is not
    // laid out.
    // With otherAtMinimum the other pane keeps only the room its minimum asks for.
    static bool giveContentRoom(QSplitter &split, int pane, bool otherAtMinimum = false);
    // Places split's divider (two panes) for this open: at `stored`, the first pane's length the
    // operator left, when there is one; otherwise, once split is laid out, where the content of
    // pane `contentPane` asks (giveContentRoom). The pane so placed keeps its length from then
    // on and the other pane takes every later change of split's length, so the divider comes
    // back where it was left and does not drift with the window's size.
    static void placeDivider(QSplitter &split, std::optional<int> stored, int contentPane,
                             bool otherAtMinimum = false);
    // The divider to keep for the next open: the first pane's length; none while split was
    // never laid out.
    static std::optional<int> queryDivider(const QSplitter &split);
    // Raises table's minimum height so that it shows at least rows rows under its titles,
    // with room for a horizontal scroll bar.
    static void showRows(QTableView &table, int rows);
    // Widens each shown column of table that is narrower than its title or the text of one of
    // its cells (as the column's renderer draws it); no column is made narrower, so an
    // operator's wider column keeps its width. With keepRoom the table keeps room for all of
    // them (its minimum width).
    static void fitColumns(QTableView &table, bool keepRoom = true);
    // Raises the minimum width of pane, which scrolls its view down as needed, to the view's
    // minimum width beside the vertical scroll bar: the view never needs sideways scrolling.
    static void fitViewWidth(QScrollArea &pane);
    // The width pane needs to show its view beside the vertical scroll bar, without sideways
    // scrolling (counting fields widened since the view was last laid out).
    static int viewWidth(QScrollArea &pane);
    // Whether tabs lies inside another tab pane of window.
    static bool isNestedTabPane(const QTabWidget &tabs, const QWidget &window);
};

} // namespace kelp::gui
