// The scroll pane of the scrolled viewer panels: both scroll bars always shown, the viewer as
// its view, which grows to fill a viewport larger than the viewer's preferred size, and scroll
// steps of a tenth of the visible extent. GUI thread only; owned by its panel.
#pragma once

#include <QtWidgets/QScrollArea>

namespace kelp::gui {

class StrategicViewer;

class ViewerScrollArea : public QScrollArea {
    Q_OBJECT
public:
    static QColor colorViewport();

    ViewerScrollArea(StrategicViewer *viewer, QWidget *parent = nullptr);

    StrategicViewer *getViewer() const { return i_oViewer; }

signals:
    // The visible part or the size of the view changed (scrolling, resizing).
    void viewChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void _fitView();

    StrategicViewer *i_oViewer;
};

} // namespace kelp::gui
