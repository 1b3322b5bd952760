// The painter of a plain job (one page, one copy, no panels, no tiles) in a layout preview:
// its image (whole or trimmed), edge band and cut line. Shared; GUI thread.
// Methods with a leading underscore keep the names the rest of the program calls them by.
#pragma once

#include "layout/AbJobPainter.h"

namespace kelp::layout {

class JobPainter : public AbJobPainter {
public:
    JobPainter(const jobmodel::XmlPrint *print, const jobmodel::AbXmlArea *area, JobPtr job);
    JobPainter(const jobmodel::AbXmlArea *area, JobPtr job);

    SearchResult searchPoint(const gui::StrategicCanvas &viewer, const QPointF &point) override;
    QRectF getJobRect(bool whole, const gui::StrategicCanvas &viewer) override;
    QRectF getJobRect(const gui::StrategicCanvas &viewer) { return _getRect(viewer); }
    // The job's rectangle in drawing-image dots.
    virtual QRectF _getRect(const gui::StrategicCanvas &viewer);
    virtual QTransform _createAffine(const gui::StrategicCanvas &viewer) const;

protected:
    // For the painters per kind, which bring their own move transform.
    JobPainter(const jobmodel::XmlPrint *print, const jobmodel::AbXmlArea *area, JobPtr job,
               std::unique_ptr<AbJobAffineMove> move);
    void _execute(const gui::StrategicCanvas &viewer, QPainter &graphics) override;
    // Draws the unit the move transform is set to as the plain job is drawn: image, edge band,
    // cut line; page is the image. Every copy prints the whole page, so each is drawn so.
    void _drawUnit(const gui::StrategicCanvas &viewer, QPainter &graphics, int page);
};

} // namespace kelp::layout
