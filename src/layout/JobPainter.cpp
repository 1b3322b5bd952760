/*
 * Positions, hit-tests and draws a job as one unit in the preview. The mover supplies the
 * positions, JobSizeCalc the sizes in millimetres, and the drawer does the painting. Drawing
 * starts by computing the job's rectangle, which also sets the transform size, and goes on to the
 * unit only if the draw area check passes. _drawUnit does not set that size itself, so _getRect
 * has to run before it.
 */
#include "layout/JobPainter.h"

#include "layout/AbJobAffineMove.h"
#include "layout/JobAffineMove.h"
#include "layout/JobDrawer.h"

#include "editor/EditJobStructure.h"
#include "editor/JobSizeCalc.h"

#include "jobmodel/XmlEdit.h"

#include <QtGui/QPainter>

namespace kelp::layout {

using editor::JobSizeCalc;

// The job is copied to the base, not moved, because the mover made in the body still needs it.
JobPainter::JobPainter(const jobmodel::XmlPrint *print, const jobmodel::AbXmlArea *area,
                       JobPtr job)
    : AbJobPainter(print, area, job)
{
    _init(std::make_unique<JobAffineMove>(job, area, print));
}

// For painters that bring their own mover; ownership of it passes to _init.
JobPainter::JobPainter(const jobmodel::XmlPrint *print, const jobmodel::AbXmlArea *area,
                       JobPtr job, std::unique_ptr<AbJobAffineMove> move)
    : AbJobPainter(print, area, std::move(job))
{
    _init(std::move(move));
}

JobPainter::JobPainter(const jobmodel::AbXmlArea *area, JobPtr job)
    : JobPainter(nullptr, area, std::move(job))
{
}

QRectF JobPainter::_getRect(const gui::StrategicCanvas &viewer)
{
    // Set before the position is requested, from the size of the drawn image; the rectangle
    // returned below uses the job size instead.
    _setTransformSize(JobSizeCalc::getDrawImageJobSize(i_strctEditJob.get()));
    const foundation::PtDouble at = i_afnMove->getPosition(viewer);
    return QRectF(QPointF(at.getX(), at.getY()),
                  _toDots(viewer, JobSizeCalc::getJobSize(i_strctEditJob.get())));
}

// The flag makes no difference here: both values give the same rectangle.
QRectF JobPainter::getJobRect(bool, const gui::StrategicCanvas &viewer)
{
    return _getRect(viewer);
}

QTransform JobPainter::_createAffine(const gui::StrategicCanvas &viewer) const
{
    // In Qt's matrix product the left factor acts first, so the image is shaped before it is moved
    // to its place.
    return _createGeneralAffine(viewer) * i_afnMove->createAffine(viewer);
}

SearchResult JobPainter::searchPoint(const gui::StrategicCanvas &viewer, const QPointF &point)
{
    SearchResult result;
    result.eKind = SearchResult::Kind::Job;
    result.sSubDir = i_strctEditJob ? i_strctEditJob->getSubDir() : QString();
    // The subdirectory is filled in on a miss too, so callers must look at bHit.
    result.bHit = _getRect(viewer).contains(_toDrawPoint(viewer, point));
    return result;
}

void JobPainter::_drawUnit(const gui::StrategicCanvas &viewer, QPainter &graphics, int page)
{
    const editor::EditJobStructure *job = i_strctEditJob.get();
    const jobmodel::XmlEdit *edit = job ? job->getEditParam() : nullptr;
    if (edit == nullptr)
        return;
    // Replaces whatever transform the painter had, and the reset after the picture does not bring
    // it back.
    graphics.setTransform(_createAffine(viewer));
    if (!edit->queryTriming())
        i_drawerJob->drawJob(viewer, graphics, page);
    else
        i_drawerJob->drawPartial(viewer, graphics, page, JobSizeCalc::getDrawImageJobRect(job));
    // The edge band and cut line below are given in viewer dots already, so the picture's
    // transform must be gone by then.
    graphics.resetTransform();
    if (edit->queryEdgeExtending()) {
        const foundation::PtDouble outer = i_afnMove->getEdgePosition(viewer);
        const foundation::PtDouble inner = i_afnMove->getDrawImagePosition(viewer);
        // Fills the space between the job's edge size and the drawn image, after the picture and
        // before the cut line.
        i_drawerJob->drawEdge(viewer, graphics,
                              QRectF(QPointF(outer.getX(), outer.getY()),
                                     _toDots(viewer, JobSizeCalc::getJobEdgeSize(job))),
                              QRectF(QPointF(inner.getX(), inner.getY()),
                                     _toDots(viewer, JobSizeCalc::getDrawImageJobSize(job))));
    }
    if (edit->queryPrintCutline()) {
        const foundation::PtDouble at = i_afnMove->getCutlinePosition(viewer);
        i_drawerJob->drawCutline(viewer, graphics,
                                 QRectF(QPointF(at.getX(), at.getY()),
                                        _toDots(viewer, JobSizeCalc::getJobCutlineSize(job))));
    }
}

void JobPainter::_execute(const gui::StrategicCanvas &viewer, QPainter &graphics)
{
    const QRectF rect = _getRect(viewer);
    if (!_checkDrawArea(viewer, rect))
        return;
    // Draws page 1 whatever the number of pages in the job.
    _drawUnit(viewer, graphics, 1);
}

} // namespace kelp::layout
