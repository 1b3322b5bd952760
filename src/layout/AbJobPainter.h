// Base of the painters that put one job into a layout preview: where the job lies (its move
// transform), which part of its image fits which unit (transform size) and the exclusive-or
// drawing against white. Shared by the preview's painter map and the canvas; GUI thread.
#pragma once

#include "layout/AbJobAffinePainter.h"
#include "layout/SearchResult.h"

#include "foundation/values/DimDouble.h"
#include "foundation/values/RectDouble.h"

#include <QtCore/QPointF>
#include <QtCore/QRectF>

#include <optional>

namespace kelp::jobmodel {
class AbXmlArea;
class XmlPrint;
} // namespace kelp::jobmodel

namespace kelp::layout {

class AbJobAffineMove;

class AbJobPainter : public AbJobAffinePainter {
public:
    ~AbJobPainter() override;

    // Exclusive-or mode against white, then the kind's drawing.
    void paint(const gui::StrategicCanvas &viewer, QPainter &graphics) override;
    virtual void setRBMargin(const foundation::DimDouble &margin);
    // Kept; the move transform takes it only for a roll model.
    virtual void setCenteringOffset(double offset);
    // point: component pixels of the viewer.
    virtual SearchResult searchPoint(const gui::StrategicCanvas &viewer, const QPointF &point) = 0;
    // The frame of a selection or move: the first unit, or the whole job.
    virtual QRectF getJobRect(bool whole, const gui::StrategicCanvas &viewer) = 0;

    // Sets the image transforms to map a part of the image of that size (mm, output frame;
    // none: the whole preview) onto the layout.
    virtual void _setTransformSize(const std::optional<foundation::DimDouble> &sizeMm);
    virtual void _setAdditionalRotate(std::optional<int> rotate);
    // Whether rect (drawing-image pixels) meets the visible drawing rectangle.
    static bool _checkDrawArea(const gui::StrategicCanvas &viewer, const QRectF &rect);
    // A size in mm as dots at the viewer's resolution.
    static QSizeF _toDots(const gui::StrategicCanvas &viewer, const foundation::DimDouble &mm);
    // The image pixels of a point of the viewer component.
    static QPointF _toDrawPoint(const gui::StrategicCanvas &viewer, const QPointF &point);

    AbJobAffineMove &getMove() const { return *i_afnMove; }
    const jobmodel::XmlPrint *getPrint() const { return i_prmPrint; }
    const jobmodel::AbXmlArea *getArea() const { return i_prmArea; }

protected:
    AbJobPainter(const jobmodel::XmlPrint *print, const jobmodel::AbXmlArea *area, JobPtr job);
    // Called by the concrete constructors: the move transform of the kind, then the default
    // transform size.
    void _init(std::unique_ptr<AbJobAffineMove> move);

    const jobmodel::XmlPrint *i_prmPrint;
    const jobmodel::AbXmlArea *i_prmArea;
    double i_mmCenteringOffset = 0.0;
    foundation::DimDouble i_dmRBMargin;
    std::unique_ptr<AbJobAffineMove> i_afnMove;
    std::optional<int> i_iAddRotate;
};

} // namespace kelp::layout
