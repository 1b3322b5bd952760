// One layer of a viewer canvas: media, jobs, tiles, rulers, selection frames. The canvas calls
// paint on the GUI thread for every pass, in list order; the owner that adds a painter keeps it.
#pragma once

class QPainter;

namespace kelp::gui {

class StrategicCanvas;

class AbStrategicViewerPainter {
public:
    virtual ~AbStrategicViewerPainter() = default;

    // graphics draws into the canvas's off-screen image (or, for an overlay painter, above it) in
    // the coordinates the canvas's conv... methods give; the painter must leave its state as found
    // or save/restore it, since the next painter shares it.
    virtual void paint(const StrategicCanvas &viewer, QPainter &graphics) = 0;

protected:
    AbStrategicViewerPainter() = default;
};

} // namespace kelp::gui
