// One viewer canvas inside a scroll pane (the editors' scrolled previews), with stoppable
// resize and view-change listeners. GUI thread only; owned by its container.
#pragma once

#include "gui/StoppableListenerList.h"

#include "foundation/values/DimDouble.h"

#include <QtGui/QColor>
#include <QtWidgets/QWidget>

#include <memory>

class QGridLayout;
class QScrollArea;
class QScrollBar;

namespace kelp::gui {

class IfComponentListener;
class StrategicViewer;
class ViewerScrollArea;

class ViewerSpnPanel : public QWidget {
    Q_OBJECT
public:
    static QColor colorFocus();

    explicit ViewerSpnPanel(QWidget *parent = nullptr);

    StrategicViewer *getViewer() const { return i_oViewer; }
    QScrollArea *getScrollPane() const;
    QWidget *getViewport() const;
    QScrollBar *getVerticalScrollBar() const;
    QScrollBar *getHorizontalScrollBar() const;

    virtual void setDpi(const foundation::DimDouble &dpi);
    foundation::DimDouble getDpi() const { return i_dmDpi; }
    // The panel keeps the name; its viewport is named name + "VP".
    void setName(const QString &name);

    // Only records the wish; the next repaint shows it.
    void setFocusDisp(bool focus) { i_bFocus = focus; }
    bool isFocusDisp() const { return i_bFocus; }

    // A listener hears StateChanged events: command ResizeForwarder::CMD_RESIZED when the panel
    // is resized, CMD_VIEW_CHANGED when the view scrolls or changes size, with the panel or the
    // viewport as source; only while started.
    void addListener(const std::shared_ptr<IfComponentListener> &listener);
    void removeListener(const std::shared_ptr<IfComponentListener> &listener);
    void stopListener();
    void startListener();

signals:
    void resized();

protected:
    // The scroll pane sits in cell (1, 1) of the panel's grid, so a subclass can put headers in
    // row 0 and column 0.
    QGridLayout *_getGrid() const;
    ViewerScrollArea *_getScrollArea() const { return i_spnViewer; }

    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    bool i_bFocus = false;
    StoppableListenerList i_lsnrThis_l;
    ViewerScrollArea *i_spnViewer;
    StrategicViewer *i_oViewer;
    foundation::DimDouble i_dmDpi;
};

} // namespace kelp::gui
