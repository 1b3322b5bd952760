/*
 * Reports selection changes of a list and marks those made while the left mouse button is held.
 * The selection model's signal leads to _fireSelection, which reads the adjusting flag kept by the
 * mouse handlers; the release handler sends the closing event.
 */
#include "gui/ui/StoppableList.h"

#include "gui/ComponentEvent.h"

#include <QtCore/QItemSelectionModel>
#include <QtCore/QStringListModel>
#include <QtGui/QMouseEvent>

namespace kelp::gui {

StoppableList::StoppableList(QWidget *parent) : QListView(parent)
{
    // The base version suffices here, since no listener is started that would have to be moved to
    // a new selection model.
    QListView::setModel(new QStringListModel(this));
}

StoppableList::StoppableList(const QStringList &items, QWidget *parent) : QListView(parent)
{
    QListView::setModel(new QStringListModel(items, this));
}

void StoppableList::addListSelectionListener(const std::shared_ptr<IfComponentListener> &listener)
{
    i_lstnrSel_l.add(listener);
}

void StoppableList::removeListSelectionListener(
    const std::shared_ptr<IfComponentListener> &listener)
{
    i_lstnrSel_l.remove(listener);
}

void StoppableList::stopListener()
{
    i_lstnrSel_l.stop();
}

void StoppableList::startListener()
{
    i_lstnrSel_l.start([this] {
        QList<QMetaObject::Connection> connections;
        if (QItemSelectionModel *selection = selectionModel()) {
            connections.append(connect(selection, &QItemSelectionModel::selectionChanged, this,
                                       [this] { _fireSelection(); }));
        }
        return connections;
    });
}

int StoppableList::getSelectedIndex() const
{
    const QItemSelectionModel *selection = selectionModel();
    if (!selection)
        return -1;
    int first = -1;
    for (const QModelIndex &index : selection->selectedIndexes()) {
        // The selection need not come in row order, so the lowest row is searched: rows 5 and 2
        // give 2.
        if (first < 0 || index.row() < first)
            first = index.row();
    }
    return first;
}

bool StoppableList::isSelectionEmpty() const
{
    return getSelectedIndex() < 0;
}

void StoppableList::setModel(QAbstractItemModel *model)
{
    const bool listening = isListening();
    // The connection belongs to the old selection model, so it is dropped before the swap and made
    // anew on the one that the base creates.
    stopListener();
    QListView::setModel(model);
    if (listening)
        startListener();
}

void StoppableList::mousePressEvent(QMouseEvent *event)
{
    // Set before the base handles the press, because the base may change the selection at once and
    // that event must already count as adjusting.
    i_bAdjusting = event->button() == Qt::LeftButton;
    i_bChangedWhileAdjusting = false;
    QListView::mousePressEvent(event);
}

void StoppableList::mouseReleaseEvent(QMouseEvent *event)
{
    // The base goes first, so a change it makes on release is still marked and is then covered by
    // the closing event.
    QListView::mouseReleaseEvent(event);
    if (!i_bAdjusting)
        return;
    i_bAdjusting = false;
    // The drag's end is the change that counts: one event that is no longer adjusting.
    if (i_bChangedWhileAdjusting) {
        i_bChangedWhileAdjusting = false;
        _fireSelection();
    }
}

void StoppableList::_fireSelection()
{
    if (i_bAdjusting)
        i_bChangedWhileAdjusting = true;
    ComponentEvent event =
        ComponentEvent::of(ComponentEvent::Type::ListSelection, getSelectedIndex());
    event.bAdjusting = i_bAdjusting;
    i_lstnrSel_l.fire(this, event);
}

} // namespace kelp::gui
