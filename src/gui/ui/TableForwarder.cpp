/*
 * Turns raw Qt input on a table into ComponentEvents for one observer. The event filter sees
 * presses, releases and keys before the widgets do and lets them through, while a signal
 * connection reports selection changes. The two meet in a pair of flags: a left press on the cells
 * holds selection reports back, and the release queues one if anything changed. A replaced
 * selection model is picked up through the table's ChildAdded event.
 */
#include "gui/ui/TableForwarder.h"

#include "gui/ComponentEvent.h"

#include <QtCore/QItemSelectionModel>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QMenu>
#include <QtWidgets/QTableView>

namespace kelp::gui {

TableForwarder::TableForwarder(QTableView *table, IfComponentObserver *observer, QMenu *popup)
    : QObject(table), i_oTable(table), i_oObserver(observer), i_oPopup(popup)
{
    // Mouse events of a scroll area arrive at its viewport, key events at the table itself, hence
    // the separate filters.
    table->installEventFilter(this);
    table->viewport()->installEventFilter(this);
    table->horizontalHeader()->viewport()->installEventFilter(this);
    // The table may already have a model, so its selection model is connected at once.
    _followSelectionModel();
}

ComponentEvent TableForwarder::_mouseEvent(int type, const QMouseEvent *mouse)
{
    ComponentEvent event = ComponentEvent::of(static_cast<ComponentEvent::Type>(type));
    event.eButton = mouse->button();
    event.eButtons = mouse->buttons();
    event.oPos = mouse->position().toPoint();
    event.eModifiers = mouse->modifiers();
    event.iClickCount = mouse->type() == QEvent::MouseButtonDblClick ? 2 : 1;
    // On X11, as in Java there, the popup gesture is the press of the right button.
    event.bPopupTrigger =
        mouse->type() == QEvent::MouseButtonPress && mouse->button() == Qt::RightButton;
    return event;
}

bool TableForwarder::eventFilter(QObject *watched, QEvent *event)
{
    QHeaderView *header = i_oTable->horizontalHeader();
    switch (event->type()) {
    case QEvent::ChildAdded:
        // setModel brings a new selection model as a child of the table.
        if (watched == i_oTable) {
            // ChildAdded arrives while setModel is still at work, so the call is queued until
            // selectionModel() returns the new one.
            QMetaObject::invokeMethod(this, &TableForwarder::_followSelectionModel,
                                      Qt::QueuedConnection);
        }
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        const bool press = event->type() == QEvent::MouseButtonPress;
        if (watched == header->viewport()) {
            if (press) {
                i_oObserver.forward(header,
                                    _mouseEvent(int(ComponentEvent::Type::MousePressed), mouse));
            }
            break;
        }
        if (watched != i_oTable->viewport())
            break;
        if (press) {
            // A press of any other button clears the flag, so selection changes it causes are
            // reported at once.
            i_bAdjusting = mouse->button() == Qt::LeftButton;
            i_bChangedWhileAdjusting = false;
        } else if (i_bAdjusting) {
            i_bAdjusting = false;
            // The filter runs before the table handles the release; the queued call reads the
            // selection afterwards.
            if (i_bChangedWhileAdjusting) {
                // The end of a drag settles the selection: one event for it.
                QMetaObject::invokeMethod(this, &TableForwarder::_selectionChanged,
                                          Qt::QueuedConnection);
            }
        }
        ComponentEvent forwarded = _mouseEvent(int(ComponentEvent::Type::MousePressed), mouse);
        // Once the menu has been destroyed the QPointer is null and the gesture is forwarded like
        // any other press.
        if (i_oPopup && forwarded.bPopupTrigger) {
            i_oPopup->popup(i_oTable->viewport()->mapToGlobal(forwarded.oPos));
            break;
        }
        if (press)
            i_oObserver.forward(i_oTable, forwarded);
        break;
    }
    case QEvent::KeyRelease:
        if (watched == i_oTable) {
            const auto *key = static_cast<QKeyEvent *>(event);
            ComponentEvent forwarded = ComponentEvent::of(ComponentEvent::Type::KeyReleased);
            forwarded.iKey = key->key();
            forwarded.eModifiers = key->modifiers();
            i_oObserver.forward(i_oTable, forwarded);
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void TableForwarder::_followSelectionModel()
{
    // Any added child leads here, so the old connection goes first; otherwise the same model would
    // be connected twice and report each change twice.
    QObject::disconnect(i_oSelection);
    if (QItemSelectionModel *selection = i_oTable->selectionModel()) {
        i_oSelection = connect(selection, &QItemSelectionModel::selectionChanged, this,
                               &TableForwarder::_selectionChanged);
    }
}

void TableForwarder::_selectionChanged()
{
    // Only settled selections: a drag in progress is told once, when it ends.
    if (i_bAdjusting) {
        i_bChangedWhileAdjusting = true;
        return;
    }
    i_bChangedWhileAdjusting = false;
    const QModelIndexList rows =
        i_oTable->selectionModel() ? i_oTable->selectionModel()->selectedRows() : QModelIndexList();
    // The rows come in no promised order, so the lowest is searched: 5, 2 and 7 report 2, an empty
    // selection reports -1.
    int first = -1;
    for (const QModelIndex &row : rows) {
        if (first < 0 || row.row() < first)
            first = row.row();
    }
    i_oObserver.forward(i_oTable, ComponentEvent::of(ComponentEvent::Type::ListSelection, first));
}

} // namespace kelp::gui
