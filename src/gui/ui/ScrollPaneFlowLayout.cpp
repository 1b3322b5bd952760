/*
 * Wraps the panel's items into rows and keeps the panel as wide as the viewport and as high as the
 * rows need. A viewport resize reaches sizePanel through the event filter; sizePanel measures with
 * _needed and resizes the panel, whereupon Qt calls setGeometry to place the items. Measuring and
 * placing both take their rows from _rows with the same usable width, and must go on doing so, or
 * the panel's height would not match its rows.
 */
#include "gui/ui/ScrollPaneFlowLayout.h"

#include <QtCore/QEvent>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QWidget>

#include <algorithm>

namespace kelp::gui {

ScrollPaneFlowLayout::ScrollPaneFlowLayout(QScrollArea *scrollPane)
    : ScrollPaneFlowLayout(scrollPane, true, Qt::AlignHCenter, DEFAULT_GAP, DEFAULT_GAP)
{
}

ScrollPaneFlowLayout::ScrollPaneFlowLayout(QScrollArea *scrollPane, Qt::Alignment alignment)
    : ScrollPaneFlowLayout(scrollPane, true, alignment, DEFAULT_GAP, DEFAULT_GAP)
{
}

ScrollPaneFlowLayout::ScrollPaneFlowLayout(QScrollArea *scrollPane, bool sizeAdjust,
                                           Qt::Alignment alignment, int hgap, int vgap)
    : i_bSizeAdjust(sizeAdjust), i_iHgap(hgap), i_iVgap(vgap)
{
    setAlignment(alignment);
    // Insets are the caller's to give, as a border would.
    setContentsMargins(0, 0, 0, 0);
    // The panel's size is set by sizePanel alone; a minimum taken from the layout would keep it
    // from narrowing when the scroll area does.
    setSizeConstraint(QLayout::SetNoConstraint);
    setScrollPane(scrollPane);
}

ScrollPaneFlowLayout::~ScrollPaneFlowLayout()
{
    setScrollPane(nullptr);
    // QLayout leaves its items to the subclass. Deleting an item does not delete its widget, which
    // belongs to the panel.
    while (!i_oItem_l.isEmpty())
        delete i_oItem_l.takeFirst();
}

void ScrollPaneFlowLayout::setScrollPane(QScrollArea *scrollPane)
{
    if (i_oScroolPane == scrollPane)
        return;
    if (i_oScroolPane)
        i_oScroolPane->viewport()->removeEventFilter(this);
    i_oScroolPane = scrollPane;
    // The viewport, not the scroll area: its size is already the new one when the event comes.
    if (i_oScroolPane)
        i_oScroolPane->viewport()->installEventFilter(this);
}

bool ScrollPaneFlowLayout::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize && i_oScroolPane && watched == i_oScroolPane->viewport())
        sizePanel();
    return QLayout::eventFilter(watched, event);
}

void ScrollPaneFlowLayout::addItem(QLayoutItem *item)
{
    i_oItem_l.append(item);
    invalidate();
}

int ScrollPaneFlowLayout::count() const
{
    return int(i_oItem_l.size());
}

QLayoutItem *ScrollPaneFlowLayout::itemAt(int index) const
{
    // Null past the end is part of the QLayout contract: callers walk the items until they get it.
    return index >= 0 && index < i_oItem_l.size() ? i_oItem_l.at(index) : nullptr;
}

QLayoutItem *ScrollPaneFlowLayout::takeAt(int index)
{
    if (index < 0 || index >= i_oItem_l.size())
        return nullptr;
    // The item now belongs to the caller; the destructor no longer sees it.
    QLayoutItem *item = i_oItem_l.takeAt(index);
    invalidate();
    return item;
}

QSize ScrollPaneFlowLayout::_itemSize(const QLayoutItem *item) const
{
    if (!i_bSizeAdjust)
        return item->sizeHint();
    // Width and height are taken separately: hints of 40 × 20 and 60 × 15 give each item 60 × 20.
    // Hidden items do not count.
    QSize largest(0, 0);
    for (const QLayoutItem *other : i_oItem_l) {
        if (!other->isEmpty())
            largest = largest.expandedTo(other->sizeHint());
    }
    return largest;
}

QList<ScrollPaneFlowLayout::Row> ScrollPaneFlowLayout::_rows(int usableWidth) const
{
    QList<Row> rows;
    Row row;
    for (int index = 0; index < i_oItem_l.size(); ++index) {
        const QLayoutItem *item = i_oItem_l.at(index);
        if (item->isEmpty())
            continue;
        const QSize size = _itemSize(item);
        // The gap before the item is left out of the test, as the placing below does.
        if (!row.iItem_l.isEmpty() && row.iWidth + size.width() > usableWidth) {
            // Only a row that already holds something is closed, so an item wider than the usable
            // width still gets a row of its own.
            rows.append(row);
            row = Row();
        }
        if (!row.iItem_l.isEmpty())
            row.iWidth += i_iHgap;
        row.iWidth += size.width();
        row.iHeight = std::max(row.iHeight, size.height());
        row.iItem_l.append(index);
    }
    if (!row.iItem_l.isEmpty())
        rows.append(row);
    return rows;
}

QSize ScrollPaneFlowLayout::_needed(int viewportWidth) const
{
    const QMargins insets = contentsMargins();
    // One gap is kept free at either side, besides those between items. With gaps of 5 and no
    // insets, a viewport of 130 leaves 120: three items of 50 × 20 make rows 105 and 50 wide, and
    // the result is 115 × 55.
    const int usable = viewportWidth - insets.left() - insets.right() - 2 * i_iHgap;
    int width = 0;
    int height = 0;
    const QList<Row> rows = _rows(usable);
    for (const Row &row : rows) {
        width = std::max(width, row.iWidth);
        height += row.iHeight;
    }
    if (rows.size() > 1)
        height += i_iVgap * int(rows.size() - 1);
    return {width + insets.left() + insets.right() + 2 * i_iHgap,
            height + insets.top() + insets.bottom() + 2 * i_iVgap};
}

void ScrollPaneFlowLayout::sizePanel()
{
    if (!i_oScroolPane)
        return;
    QWidget *panel = i_oScroolPane->widget();
    if (!panel)
        return;
    const QSize extent = i_oScroolPane->viewport()->size();
    // A panel with another layout is not measured by rows; it gets the viewport's width and its
    // own hint's height.
    const QSize needed = panel->layout() == this
                             ? _needed(extent.width())
                             : QSize(extent.width(), panel->sizeHint().height());
    // Resizing the panel can show or hide a scroll bar, which resizes the viewport and leads back
    // here. A panel that already fits ends that round.
    if (panel->size() == QSize(extent.width(), needed.height()))
        return;
    // The panel at least fills the viewport. Needing 115 × 55, it becomes 130 × 100 in a viewport
    // of that size, and 130 × 55 in one of 130 × 40, which then scrolls vertically.
    const QSize size = extent.expandedTo(needed);
    i_oPreferred = size;
    panel->resize(size);
    // Before the first setGeometry only the size is set, since that first pass calls sizePanel
    // again itself.
    if (!i_bInit) {
        invalidate();
        panel->updateGeometry();
    }
}

QSize ScrollPaneFlowLayout::sizeHint() const
{
    // Invalid until sizePanel has first set a size. From then on the hint is that stored size, so
    // adding or taking an item changes it only through a later sizePanel.
    if (i_oPreferred.isValid())
        return i_oPreferred;
    // Everything on one row, as far as nobody has said how wide the panel may be.
    return _needed(QWIDGETSIZE_MAX / 2);
}

QSize ScrollPaneFlowLayout::minimumSize() const
{
    return sizeHint();
}

void ScrollPaneFlowLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    QRect area = rect;
    if (i_bInit) {
        // Cleared before the call, because the resize in sizePanel can bring setGeometry in again;
        // the nested call then just places the items.
        i_bInit = false;
        sizePanel();
        // Sizing may have resized the panel; lay out at the size it has now.
        if (QWidget *panel = parentWidget(); panel && panel->layout() == this)
            area = panel->rect();
    }
    const QMargins insets = contentsMargins();
    const int usable = area.width() - insets.left() - insets.right() - 2 * i_iHgap;
    int y = area.top() + insets.top() + i_iVgap;
    for (const Row &row : _rows(usable)) {
        int x = area.left() + insets.left() + i_iHgap;
        // Anything that is neither right nor left is centred. A row of 105 in a usable 120 starts
        // at 5 + 15 = 20 when right-aligned and at 5 + 7 = 12 when centred.
        if (alignment() & Qt::AlignRight)
            x += usable - row.iWidth;
        else if (!(alignment() & Qt::AlignLeft))
            x += (usable - row.iWidth) / 2;
        for (int index : row.iItem_l) {
            QLayoutItem *item = i_oItem_l.at(index);
            const QSize size = _itemSize(item);
            // Centred vertically within the row.
            item->setGeometry(QRect(QPoint(x, y + (row.iHeight - size.height()) / 2), size));
            x += size.width() + i_iHgap;
        }
        y += row.iHeight + i_iVgap;
    }
}

} // namespace kelp::gui
