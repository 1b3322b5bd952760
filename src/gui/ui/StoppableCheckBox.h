// A check box whose item listeners hear only what happens between startListener and
// stopListener, so values set from code do not come back as operator changes. Stopped when
// constructed. GUI thread only; owned by its container.
#pragma once

#include "gui/StoppableListenerList.h"

#include <QtWidgets/QCheckBox>

#include <memory>

namespace kelp::gui {

class IfComponentListener;

class StoppableCheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit StoppableCheckBox(QWidget *parent = nullptr);
    explicit StoppableCheckBox(const QIcon &icon, QWidget *parent = nullptr);

    // Item events: ItemSelected when checked, ItemDeselected when unchecked.
    void addItemListener(const std::shared_ptr<IfComponentListener> &listener);
    void removeItemListener(const std::shared_ptr<IfComponentListener> &listener);
    virtual void stopListener();
    virtual void startListener();
    bool isListening() const { return i_lstnrSel_l.isStarted(); }

private:
    StoppableListenerList i_lstnrSel_l;
};

} // namespace kelp::gui
