// A tabbed pane whose change listeners hear only what happens between startListener and
// stopListener, so pages switched from code do not come back as operator changes. Stopped when
// constructed. GUI thread only; owned by its container.
#pragma once

#include "gui/StoppableListenerList.h"

#include <QtWidgets/QTabWidget>

#include <memory>
#include <optional>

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

protected:
    // A layout request that leaves the tab bar and the page area where they are passes the
    // pages' new size on without repainting the whole pane.
    bool event(QEvent *event) override;

private:
    // What places the tab bar and the page area.
    struct Placement {
        QSize oSize;
        QSize oBarHint;
        QSize oBarMinimum;
        int nTabs = 0;
        int iPosition = 0;
        int iShape = 0;
        bool bDocumentMode = false;
        bool operator==(const Placement &) const = default;
    };
    Placement _placement() const;

    StoppableListenerList i_lstnrChange_l;
    std::optional<Placement> i_oPlaced;
};

} // namespace kelp::gui
