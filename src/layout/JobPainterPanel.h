// The painter of a paneled job: panel (1, 1) with its part of the image and edge band, the
// other panels as plain boxes, row by row; a seal job shows exactly its seal count. Shared;
// GUI thread.
#pragma once

#include "layout/JobPainter.h"

#include <functional>

namespace kelp::layout {

class JobAffineMovePanel;

class JobPainterPanel final : public JobPainter {
public:
    JobPainterPanel(const jobmodel::XmlPrint *print, const jobmodel::AbXmlArea *area, JobPtr job);

    SearchResult searchPoint(const gui::StrategicCanvas &viewer, const QPointF &point) override;
    QRectF getJobRect(bool whole, const gui::StrategicCanvas &viewer) override;
    QRectF _getRect(const gui::StrategicCanvas &viewer) override { return _getRect(1, 1, viewer); }
    QRectF _getRect(int scan, int feed, const gui::StrategicCanvas &viewer);

    // The panels drawn, in drawing order (scan, feed from 1), with the seal count and the
    // left-out panels of the shifted types applied.
    QList<QPoint> getDrawnPanels() const;

protected:
    void _execute(const gui::StrategicCanvas &viewer, QPainter &graphics) override;

private:
    JobAffineMovePanel &_move() const;
    // The drawn panels that may meet area (drawing coordinates), in drawing order.
    QList<QPoint> _getPanelsIn(const QRectF &area, const gui::StrategicCanvas &viewer);
    QList<QPoint> _getDrawnPanels(int scanFirst, int scanLast, int feedFirst, int feedLast) const;
};

} // namespace kelp::layout
