// The listeners a table pane's factory attaches: presses on the table (or its popup menu on the
// popup gesture), presses on the column header, released keys and settled selection changes.
// A child of the table it watches; GUI thread only.
#pragma once

#include "gui/ObserverRef.h"

#include <QtCore/QList>
#include <QtCore/QMetaObject>
#include <QtCore/QObject>
#include <QtCore/QPointer>

class QMenu;
class QMouseEvent;
class QTableView;

namespace kelp::gui {

class IfComponentObserver;
struct ComponentEvent;

class TableForwarder : public QObject {
    Q_OBJECT
public:
    // popup may be null: presses are forwarded then; otherwise the popup gesture shows it.
    TableForwarder(QTableView *table, IfComponentObserver *observer, QMenu *popup);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void _followSelectionModel();
    void _selectionChanged();
    static ComponentEvent _mouseEvent(int type, const QMouseEvent *mouse);

    QTableView *i_oTable;
    ObserverRef i_oObserver;
    QPointer<QMenu> i_oPopup;
    QMetaObject::Connection i_oSelection;
    bool i_bAdjusting = false;
    bool i_bChangedWhileAdjusting = false;
};

} // namespace kelp::gui
