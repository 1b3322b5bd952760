// One viewer canvas inside a scroll pane whose headers are a horizontal and a vertical ruler that
// scroll with it (the editors' scrolled, ruled previews), with stoppable resize and view-change
// listeners. GUI thread only; owned by its container.
#pragma once

#include "gui/ui/ViewerSpnPanel.h"

class QScrollArea;

namespace kelp::gui {

class IfComponentListener;
class StrategicViewer;
class ViewerScrollArea;

class ScaleViewerSpnPanel : public ViewerSpnPanel {
    Q_OBJECT
public:
    static constexpr int SCALE_H_HEIGHT = 25;
    static constexpr int SCALE_V_WIDTH = 25;

    explicit ScaleViewerSpnPanel(QWidget *parent = nullptr);

    StrategicViewer *getScaleV() const { return i_oScaleV; }
    StrategicViewer *getScaleH() const { return i_oScaleH; }

    // Passed on to the viewer and both rulers.
    void setDpi(const foundation::DimDouble &dpi) override;

private:
    // Keeps the rulers as long as the view along their axis and at the view's scroll position.
    void _followView();

    StrategicViewer *i_oScaleV;
    StrategicViewer *i_oScaleH;
    QScrollArea *i_spnHeaderV;
    QScrollArea *i_spnHeaderH;
};

} // namespace kelp::gui
