// The focus listener of text fields and text areas: tells the observer when the widget loses
// the keyboard focus. A child of the widget it watches; GUI thread only.
#pragma once

#include "gui/ObserverRef.h"

#include <QtCore/QObject>

class QWidget;

namespace kelp::gui {

class IfComponentObserver;

class FocusLossForwarder : public QObject {
    Q_OBJECT
public:
    FocusLossForwarder(QWidget *watched, IfComponentObserver *observer);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    ObserverRef i_oObserver;
};

} // namespace kelp::gui
