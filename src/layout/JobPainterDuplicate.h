// The painter of a job printed several times: copy 1 as a plain job, the other copies as plain
// boxes. Shared; GUI thread.
#pragma once

#include "layout/JobPainter.h"

namespace kelp::layout {

class JobAffineMoveDuplicate;

class JobPainterDuplicate final : public JobPainter {
public:
    JobPainterDuplicate(const jobmodel::XmlPrint *print, const jobmodel::AbXmlArea *area,
                        JobPtr job);

    SearchResult searchPoint(const gui::StrategicCanvas &viewer, const QPointF &point) override;
    QRectF getJobRect(bool whole, const gui::StrategicCanvas &viewer) override;
    QRectF _getRect(const gui::StrategicCanvas &viewer) override { return _getRect(1, viewer); }
    QRectF _getRect(int number, const gui::StrategicCanvas &viewer);

protected:
    void _execute(const gui::StrategicCanvas &viewer, QPainter &graphics) override;

private:
    JobAffineMoveDuplicate &_move() const;
    // The copies that may meet area (drawing coordinates), in drawing order.
    QList<int> _getCopiesIn(const QRectF &area, const gui::StrategicCanvas &viewer);
};

} // namespace kelp::layout
