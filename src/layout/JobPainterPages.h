// The painter of a job of several pages (or plates): copy 1 of each printed page with its
// image, the further copies as plain boxes. Shared; GUI thread.
#pragma once

#include "layout/JobPainter.h"

namespace kelp::layout {

class JobAffineMovePages;

class JobPainterPages final : public JobPainter {
public:
    JobPainterPages(const jobmodel::XmlPrint *print, const jobmodel::AbXmlArea *area, JobPtr job);

    SearchResult searchPoint(const gui::StrategicCanvas &viewer, const QPointF &point) override;
    QRectF getJobRect(bool whole, const gui::StrategicCanvas &viewer) override;
    QRectF _getRect(const gui::StrategicCanvas &viewer) override { return _getRect(1, 1, viewer); }
    // Page index (from 1, among the printed pages) and copy (from 1).
    QRectF _getRect(int page, int copy, const gui::StrategicCanvas &viewer);

protected:
    void _execute(const gui::StrategicCanvas &viewer, QPainter &graphics) override;

private:
    JobAffineMovePages &_move() const;
};

} // namespace kelp::layout
