/*
 * Builds the image transforms of a job and keeps them in step with the job's edit settings. A
 * concrete painter hands its move transform to _init, which also sets a first transform size;
 * later sizes go through _setTransformSize, which gives scale, rotation and mirror the same pixel
 * size. Right-bottom margin and centring go to the move transform, which _createGeneralAffine
 * leaves out of its product. The static helpers convert between millimetres, component pixels and
 * image pixels.
 */
#include "layout/AbJobPainter.h"

#include "layout/AbJobAffineMove.h"
#include "layout/IfPreviewPrinter.h"
#include "layout/JobAffineMirror.h"
#include "layout/JobAffineRotate.h"
#include "layout/JobAffineScale.h"
#include "layout/JobDrawer.h"
#include "layout/XorPaint.h"

#include "editor/EditJobStructure.h"

#include "jobmodel/XmlEdit.h"
#include "jobmodel/XmlSpool.h"

#include "gui/StrategicCanvas.h"

#include <QtGui/QPainter>

namespace kelp::layout {

using foundation::DimDouble;

AbJobAffinePainter::AbJobAffinePainter(JobPtr job)
    : i_strctEditJob(job), i_drawerJob(std::make_unique<JobDrawer>(job)),
      i_afnScale(std::make_unique<JobAffineScale>(job)),
      i_afnRotate(std::make_unique<JobAffineRotate>(job)),
      i_afnMirror(std::make_unique<JobAffineMirror>(job))
{
}

// Defaulted here because unique_ptr needs the complete drawer and transform types to delete them,
// and the header only forward-declares them.
AbJobAffinePainter::~AbJobAffinePainter() = default;

void AbJobAffinePainter::paint(const gui::StrategicCanvas &viewer, QPainter &graphics)
{
    _execute(viewer, graphics);
}

// QTransform maps points as row vectors, so the left factor of a product acts first; reordering
// the factors changes the image.
QTransform AbJobAffinePainter::_createGeneralAffine(const gui::StrategicCanvas &viewer) const
{
    // A point of the image is mirrored first, then rotated, then scaled.
    return i_afnMirror->createAffine(viewer) * i_afnRotate->createAffine(viewer) *
           i_afnScale->createAffine(viewer);
}

AbJobPainter::AbJobPainter(const jobmodel::XmlPrint *print, const jobmodel::AbXmlArea *area,
                           JobPtr job)
    : AbJobAffinePainter(std::move(job)), i_prmPrint(print), i_prmArea(area)
{
}

AbJobPainter::~AbJobPainter() = default;

// i_afnMove is null until this has run, and the margin and centring setters dereference it
// unchecked, so a constructor must call this before anything else uses the painter.
void AbJobPainter::_init(std::unique_ptr<AbJobAffineMove> move)
{
    i_afnMove = std::move(move);
    _setTransformSize(std::nullopt);
}

void AbJobPainter::paint(const gui::StrategicCanvas &viewer, QPainter &graphics)
{
    XorPaint::setXorMode(graphics);
    _execute(viewer, graphics);
}

void AbJobPainter::setRBMargin(const DimDouble &margin)
{
    i_dmRBMargin = margin;
    i_afnMove->setRBMargin(margin);
}

// The model is asked at the time of the call, so after a change of printer the offset must be set
// again to reach the move transform.
void AbJobPainter::setCenteringOffset(double offset)
{
    i_mmCenteringOffset = offset;
    i_afnMove->setCenteringOffset(IfPreviewPrinter::get()->isRoll() ? offset : 0.0);
}

// Does not recompute the pixel size, which depends on the added rotation; _setTransformSize has to
// follow.
void AbJobPainter::_setAdditionalRotate(std::optional<int> rotate)
{
    i_iAddRotate = rotate;
    i_afnScale->setAddRotate(rotate);
    i_afnRotate->setAddRotate(rotate);
}

void AbJobPainter::_setTransformSize(const std::optional<DimDouble> &sizeMm)
{
    const editor::EditJobStructure *job = i_strctEditJob.get();
    const jobmodel::XmlEdit *edit = job ? job->getEditParam() : nullptr;
    const QSize preview = job && job->getSpoolInfo()
        ? job->getSpoolInfo()->getPreviewSize().value_or(QSize()) : QSize();
    DimDouble dot(preview.width(), preview.height());
    if (sizeMm && edit) {
        DimDouble s = edit->getScale().value_or(DimDouble());
        // Total rotation brought into 0 to 359: 270 plus 180 gives 450, then 90. A quarter turn
        // added swaps the sides of the scaled size, so s is in the output frame like sizeMm.
        int r = edit->queryRotate();
        if (i_iAddRotate) {
            r = (((r + *i_iAddRotate) % 360) + 360) % 360;
            if (*i_iAddRotate == 90 || *i_iAddRotate == 270)
                s = DimDouble(s.getHeight(), s.getWidth());
        }
        // On a quarter turn the output width runs along the preview's height, so both sizes are
        // turned back first. Preview 1000 x 500, output 100 x 200 mm, r 90: both resolutions are
        // 127 dpi, and a part of 50 x 200 mm becomes 1000 x 250 pixels.
        if (r == 0 || r == 180 || r == 90 || r == 270) {
            const bool quarter = r == 90 || r == 270;
            const double sw = quarter ? s.getHeight() : s.getWidth();
            const double sh = quarter ? s.getWidth() : s.getHeight();
            const double dpiX = preview.width() / sw * 25.4;
            const double dpiY = preview.height() / sh * 25.4;
            const double w = quarter ? sizeMm->getHeight() : sizeMm->getWidth();
            const double h = quarter ? sizeMm->getWidth() : sizeMm->getHeight();
            dot = DimDouble(w * dpiX / 25.4, h * dpiY / 25.4);
        }
    }
    i_afnScale->setTransformSize(sizeMm, dot);
    i_afnRotate->setTransformSize(dot);
    i_afnMirror->setTransformSize(dot);
}

// With clipping, rect is relative to the draw area's corner and is moved back to component pixels:
// at corner (100, 50), a rect at (10, 10) is tested at (110, 60).
bool AbJobPainter::_checkDrawArea(const gui::StrategicCanvas &viewer, const QRectF &rect)
{
    const QRect area = viewer.getDrawArea();
    if (!viewer.isUseClip())
        return rect.intersects(QRectF(QPointF(0, 0), QSizeF(viewer.getSize())));
    return rect.translated(area.topLeft()).intersects(QRectF(area));
}

QSizeF AbJobPainter::_toDots(const gui::StrategicCanvas &viewer, const DimDouble &mm)
{
    const DimDouble dpi = viewer.getDpi();
    return QSizeF(mm.getWidth() * dpi.getWidth() / 25.4, mm.getHeight() * dpi.getHeight() / 25.4);
}

QPointF AbJobPainter::_toDrawPoint(const gui::StrategicCanvas &viewer, const QPointF &point)
{
    return viewer.isUseClip() ? point - QPointF(viewer.getDrawArea().topLeft()) : point;
}

} // namespace kelp::layout
