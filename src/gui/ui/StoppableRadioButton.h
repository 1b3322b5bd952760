// A radio button whose item listeners hear only what happens between startListener and
// stopListener, so values set from code do not come back as operator changes. Stopped when
// constructed. GUI thread only; owned by its container.
#pragma once

#include "gui/StoppableListenerList.h"

#include <QtWidgets/QRadioButton>

#include <memory>

namespace kelp::gui {

class IfComponentListener;

class StoppableRadioButton : public QRadioButton {
    Q_OBJECT
public:
    explicit StoppableRadioButton(QWidget *parent = nullptr);
    explicit StoppableRadioButton(const QIcon &icon, QWidget *parent = nullptr);

    // Item events: ItemSelected when it becomes selected, ItemDeselected when it is switched
    // off (another button of its group was chosen).
    void addItemListener(const std::shared_ptr<IfComponentListener> &listener);
    void removeItemListener(const std::shared_ptr<IfComponentListener> &listener);
    virtual void stopListener();
    virtual void startListener();
    bool isListening() const { return i_lstnrItem_l.isStarted(); }

private:
    StoppableListenerList i_lstnrItem_l;
};

} // namespace kelp::gui
