/*
 * Wraps a table view so that its columns trade width with each other. A filter on the header's
 * viewport notes when the left button is held, and the header's sectionResized signal then makes
 * the right neighbour change by the opposite amount. The pane's object name is mirrored to the
 * inner table, which is where getName() reads it.
 */
#include "gui/ui/TablePane.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QStandardItemModel>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QTableView>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace kelp::gui {

TablePane::TablePane(QWidget *parent) : QWidget(parent), i_oTable(new QTableView(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(i_oTable);

    // setModel takes no ownership, so the table is made the model's parent and deletes it.
    i_oTable->setModel(new QStandardItemModel(i_oTable));
    // Rows are selected, never columns.
    i_oTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    i_oTable->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    i_oTable->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The columns fill the width; the last takes what is left over.
    i_oTable->horizontalHeader()->setStretchLastSection(true);
    connect(i_oTable->horizontalHeader(), &QHeaderView::sectionResized, this,
            &TablePane::_resizeNeighbour);
    // The filter sees the press before the header does, so the flag is up before the first resize
    // of a drag.
    i_oTable->horizontalHeader()->viewport()->installEventFilter(this);
    connect(this, &QObject::objectNameChanged, i_oTable,
            [inner = i_oTable](const QString &name) { inner->setObjectName(name); });
}

TablePane::~TablePane() = default;

QTableView *TablePane::getTable() const
{
    return i_oTable;
}

void TablePane::setName(const QString &key)
{
    setObjectName(key);
}

QString TablePane::getName() const
{
    return i_oTable->objectName();
}

void TablePane::setWidthHint(int width)
{
    if (width == i_iWidthHint)
        return;
    i_iWidthHint = width;
    updateGeometry();
}

QSize TablePane::sizeHint() const
{
    const QSize hint = QWidget::sizeHint();
    // With a table asking for 256, a hint of 400 gives 400 and a hint of 100 leaves 256.
    return {std::max(hint.width(), i_iWidthHint), hint.height()};
}

bool TablePane::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == i_oTable->horizontalHeader()->viewport()) {
        if (event->type() == QEvent::MouseButtonPress &&
            static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
            i_bDragging = true;
        else if (event->type() == QEvent::MouseButtonRelease)
            i_bDragging = false;
    }
    return QWidget::eventFilter(watched, event);
}

void TablePane::_resizeNeighbour(int logicalIndex, int oldSize, int newSize)
{
    QHeaderView *header = i_oTable->horizontalHeader();
    // Only the operator's drag is passed on; the neighbour's own change, and the stretching of
    // the last column by the view, are not.
    if (i_bResizing || !i_bDragging)
        return;
    // Neighbours are found by visual position, since moved columns make it differ from the logical
    // index; hidden columns are skipped.
    const int visual = header->visualIndex(logicalIndex);
    int next = visual + 1;
    while (next < header->count() && header->isSectionHidden(header->logicalIndex(next)))
        ++next;
    if (next >= header->count())
        return;
    const int neighbour = header->logicalIndex(next);
    // Widening a column from 100 to 130 takes a neighbour of 80 down to 50; the minimum section
    // size is the floor.
    const int wanted = header->sectionSize(neighbour) - (newSize - oldSize);
    // resizeSection emits sectionResized before it returns; without this flag the change would run
    // on from column to column.
    i_bResizing = true;
    header->resizeSection(neighbour, std::max(header->minimumSectionSize(), wanted));
    i_bResizing = false;
}

} // namespace kelp::gui
