// Looks after the dividers of a split pane: names each by the pane's key, paints it in the
// divider colour, and tells the observer of presses and releases on it. A child of its split
// pane; GUI thread only.
#pragma once

#include "gui/ObserverRef.h"

#include <QtCore/QObject>

class QSplitter;

namespace kelp::gui {

class IfComponentObserver;

class DividerForwarder : public QObject {
    Q_OBJECT
public:
    // observer may be null: the dividers are still named and coloured.
    DividerForwarder(QSplitter *pane, IfComponentObserver *observer);

    // Takes on every divider the pane has that it has not seen yet.
    void adoptDividers();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QSplitter *i_oPane;
    ObserverRef i_oObserver;
};

} // namespace kelp::gui
