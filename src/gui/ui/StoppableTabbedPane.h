// A tabbed pane whose change listeners hear only what happens between startListener and
// stopListener, so pages switched from code do not come back as operator changes. Stopped when
// constructed. GUI thread only; owned by its container.
#pragma once

#include "gui/StoppableListenerList.h"

#include <QtWidgets/QTabWidget>

#include <memory>

namespace kelp::gui {

class IfComponentListener;

class StoppableTabbedPane : public QTabWidget {
    Q_OBJECT
public:
    explicit StoppableTabbedPane(QWidget *parent = nullptr);
    explicit StoppableTabbedPane(QTabWidget::TabPosition placement, QWidget *parent = nullptr);

    // Change events: StateChanged with the selected page's index (-1 when none is left).
    void addChangeListener(const std::shared_ptr<IfComponentListener> &listener);
    void removeChangeListener(const std::shared_ptr<IfComponentListener> &listener);
    virtual void stopListener();
    virtual void startListener();
    bool isListening() const { return i_lstnrChange_l.isStarted(); }

private:
    StoppableListenerList i_lstnrChange_l;
};

} // namespace kelp::gui
