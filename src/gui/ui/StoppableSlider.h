// A slider whose change listeners hear only what happens between startListener and
// stopListener, so values set from code do not come back as operator changes. Stopped when
// constructed. GUI thread only; owned by its container.
#pragma once

#include "gui/StoppableListenerList.h"

#include <QtWidgets/QSlider>

#include <memory>

namespace kelp::gui {

class IfComponentListener;

class StoppableSlider : public QSlider {
    Q_OBJECT
public:
    explicit StoppableSlider(QWidget *parent = nullptr);
    StoppableSlider(Qt::Orientation orientation, int minimum, int maximum, int value,
                    QWidget *parent = nullptr);

    // Change events: StateChanged with the new value as index, also while dragging.
    void addChangeListener(const std::shared_ptr<IfComponentListener> &listener);
    void removeChangeListener(const std::shared_ptr<IfComponentListener> &listener);
    virtual void stopListener();
    virtual void startListener();
    bool isListening() const { return i_lstnrChange_l.isStarted(); }

private:
    StoppableListenerList i_lstnrChange_l;
};

} // namespace kelp::gui
