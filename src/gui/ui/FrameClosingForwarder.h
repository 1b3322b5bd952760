// The inner frame's listener: tells the observer when the frame is about to close (its close
// box was used). A child of the frame it watches; GUI thread only.
#pragma once

#include "gui/ObserverRef.h"

#include <QtCore/QObject>

class QWidget;

namespace kelp::gui {

class IfComponentObserver;

class FrameClosingForwarder : public QObject {
    Q_OBJECT
public:
    FrameClosingForwarder(QWidget *frame, IfComponentObserver *observer);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    ObserverRef i_oObserver;
};

} // namespace kelp::gui
