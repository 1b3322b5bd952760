/*
 * Wraps a StoppableList in a margin-free layout and derives the preferred height from a row count.
 * Both constructors create the list first and finish in _init, which sets the selection and scroll
 * bar rules and links the pane's object name to the list. Names and tool tips set on the pane are
 * passed inward.
 */
#include "gui/ui/ListPane.h"

#include "gui/ui/StoppableList.h"
#include "gui/ui/WidgetUtil.h"

#include <QtCore/QEvent>
#include <QtCore/QItemSelectionModel>
#include <QtWidgets/QVBoxLayout>

namespace kelp::gui {

ListPane::ListPane(int visibleRows, QWidget *parent)
    : QWidget(parent), i_oList(new StoppableList(this))
{
    _init(visibleRows);
}

ListPane::ListPane(int visibleRows, const QStringList &items, int selectedIndex, QWidget *parent)
    : QWidget(parent), i_oList(new StoppableList(items, this))
{
    // The model returns an invalid index for a row out of range, so -1, or 3 in a list of three
    // items, selects nothing.
    const QModelIndex selected = i_oList->model()->index(selectedIndex, 0);
    if (selected.isValid())
        i_oList->selectionModel()->setCurrentIndex(selected, QItemSelectionModel::ClearAndSelect);
    _init(visibleRows);
}

ListPane::~ListPane() = default;

StoppableList *ListPane::getList() const
{
    return i_oList;
}

void ListPane::setName(const QString &key)
{
    setObjectName(key);
}

QString ListPane::getName() const
{
    // Reads the list's name, which follows the pane's through the connection made in _init.
    return i_oList->objectName();
}

void ListPane::setToolTipText(const QString &text)
{
    WidgetUtil::setToolTipText(this, text);
}

QSize ListPane::sizeHint() const
{
    const int rows = std::max(1, i_iVisibleRows);
    // An empty list has no row to measure, so the font height stands in. Five visible rows of 18
    // pixels with a frame width of 1 give 5 * 18 + 2 = 92.
    int rowHeight =
        i_oList->model() && i_oList->model()->rowCount() > 0 ? i_oList->sizeHintForRow(0) : -1;
    if (rowHeight <= 0)
        rowHeight = i_oList->fontMetrics().height();
    const int frame = 2 * i_oList->frameWidth();
    return QSize(i_oList->sizeHint().width(), rows * rowHeight + frame);
}

bool ListPane::event(QEvent *event)
{
    // The localisation sets the tool tip on the pane itself; pass it on to the list.
    if (event->type() == QEvent::ToolTipChange)
        WidgetUtil::setToolTipText(this, toolTip());
    return QWidget::event(event);
}

void ListPane::_init(int visibleRows)
{
    i_iVisibleRows = visibleRows;
    auto *layout = new QVBoxLayout(this);
    // Margins would take height from the rows, as sizeHint() adds only the list's frame.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(i_oList);
    i_oList->setSelectionMode(QAbstractItemView::SingleSelection);
    i_oList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    i_oList->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Only name changes after this point are forwarded, so the key has to be set once construction
    // is done.
    connect(this, &QObject::objectNameChanged, i_oList,
            [inner = i_oList](const QString &name) { inner->setObjectName(name); });
}

} // namespace kelp::gui
