// A combo box whose item listeners hear only what happens between startListener and
// stopListener, so items and selections set from code do not come back as operator changes.
// Stopped when constructed. GUI thread only; owned by its container.
#pragma once

#include "gui/StoppableListenerList.h"

#include <QtWidgets/QComboBox>

#include <memory>

namespace kelp::gui {

class IfComponentListener;

class StoppableComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit StoppableComboBox(QWidget *parent = nullptr);

    // Item events as Java's combo box sends them: on a change of selection ItemDeselected for
    // the item left (when there was one), then ItemSelected for the new one (when there is one).
    void addItemListener(const std::shared_ptr<IfComponentListener> &listener);
    void removeItemListener(const std::shared_ptr<IfComponentListener> &listener);
    virtual void stopListener();
    virtual void startListener();
    bool isListening() const { return i_lstnrItem_l.isStarted(); }

private:
    void _fireChange(int index);

    StoppableListenerList i_lstnrItem_l;
    // The selection the listeners last heard of; read again at every start.
    int i_iPrevIndex = -1;
    QString i_sPrevItem;
};

} // namespace kelp::gui
