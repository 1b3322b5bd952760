// One viewer canvas inside a scroll pane whose headers are a horizontal and a vertical ruler that
// scroll with it (the editors' scrolled, ruled previews), with stoppable resize and view-change
// listeners. GUI thread only; owned by its container.
#pragma once

#include "gui/StoppableListenerList.h"

#include "foundation/DimDouble.h"

#include <QtGui/QColor>
#include <QtWidgets/QWidget>

#include <memory>

class QScrollArea;
class QScrollBar;

namespace kelp::gui {

class IfComponentListener;
class StrategicViewer;
class ViewerScrollArea;

class ScaleViewerSpnPanel : public QWidget {
    Q_OBJECT
public:
    static constexpr int SCALE_H_HEIGHT = 25;
    static constexpr int SCALE_V_WIDTH = 25;
    static QColor colorFocus();

    explicit ScaleViewerSpnPanel(QWidget *parent = nullptr);

    StrategicViewer *getViewer() const { return i_oViewer; }
    StrategicViewer *getScaleV() const { return i_oScaleV; }
    StrategicViewer *getScaleH() const { return i_oScaleH; }
    QWidget *getViewport() const;
    QScrollBar *getVerticalScrollBar() const;
    QScrollBar *getHorizontalScrollBar() const;

    // Passed on to the viewer and both rulers.
    void setDpi(const foundation::DimDouble &dpi);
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
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // Keeps the rulers as long as the view along their axis and at the view's scroll position.
    void _followView();

    bool i_bFocus = false;
    StoppableListenerList i_lsnrThis_l;
    ViewerScrollArea *i_spnViewer;
    StrategicViewer *i_oViewer;
    StrategicViewer *i_oScaleV;
    StrategicViewer *i_oScaleH;
    QScrollArea *i_spnHeaderV;
    QScrollArea *i_spnHeaderH;
    foundation::DimDouble i_dmDpi;
};

} // namespace kelp::gui
