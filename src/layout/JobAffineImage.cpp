// The three image transforms share the preview-size default, so they are defined together.
#include "layout/JobAffineMirror.h"
#include "layout/JobAffineRotate.h"
#include "layout/JobAffineScale.h"

#include "editor/EditJobStructure.h"

#include "jobmodel/XmlEdit.h"
#include "jobmodel/XmlSpool.h"

#include "gui/StrategicCanvas.h"

#include "foundation/values/SizeCalc.h"

namespace kelp::layout {

using foundation::DimDouble;

namespace {

DimDouble imageSizeOr(const std::optional<DimDouble> &dot, const editor::EditJobStructure *job)
{
    if (dot)
        return *dot;
    const QSize size = job && job->getSpoolInfo()
        ? job->getSpoolInfo()->getPreviewSize().value_or(QSize()) : QSize();
    return DimDouble(size.width(), size.height());
}

} // namespace

JobAffineScale::JobAffineScale(JobPtr job) : AbJobAffine(std::move(job)) {}

void JobAffineScale::setTransformSize(const std::optional<DimDouble> &mm,
                                      const std::optional<DimDouble> &dot)
{
    i_dimTransformSizeMm = mm;
    i_dimTransformSizeDot = dot;
}

DimDouble JobAffineScale::getTransformSizeDot() const
{
    return imageSizeOr(i_dimTransformSizeDot, i_strctEditJob.get());
}

// Yields the factors that stretch the already rotated image to the wanted dots. Identity comes
// back when there is no image or no finite factor.
QTransform JobAffineScale::createAffine(const gui::StrategicCanvas &viewer) const
{
    const editor::EditJobStructure *job = i_strctEditJob.get();
    if (!hasImage(job))
        return QTransform();
    const int add = i_iAddRotate.value_or(0);
    const int r = rotation(job, add);
    DimDouble size;
    // A size set by the caller is taken as it stands; just the job's own size is turned below.
    if (i_dimTransformSizeMm) {
        size = *i_dimTransformSizeMm;
    } else {
        size = job->getEditParam() ? job->getEditParam()->getScale().value_or(DimDouble())
                                   : DimDouble();
        // The additional quarter turn swaps the sides of the job's size, so 200 x 100 mm becomes
        // 100 x 200 mm.
        if (i_iAddRotate && (add == 90 || add == 270))
            size = DimDouble(size.getHeight(), size.getWidth());
    }
    const DimDouble dpi = viewer.getDpi();
    // Millimetres to dots at 25.4 mm per inch: 50.8 mm at 254 dpi gives 508 dots.
    const DimDouble dots(size.getWidth() * dpi.getWidth() / 25.4,
                         size.getHeight() * dpi.getHeight() / 25.4);
    const DimDouble image = imageSizeOr(i_dimTransformSizeDot, job);
    double sx = 1.0;
    double sy = 1.0;
    if (r == 0 || r == 180) {
        sx = dots.getWidth() / image.getWidth();
        sy = dots.getHeight() / image.getHeight();
    } else if (r == 90 || r == 270) {
        // After a quarter turn the image's height lies along the output's width. A 1000 x 500
        // pixel image turned by 90 fills 508 x 1016 dots with sx = 508 / 500 and sy = 1016 / 1000,
        // both 1.016.
        sx = dots.getWidth() / image.getHeight();
        sy = dots.getHeight() / image.getWidth();
    }
    // An image side of zero makes the division infinite or NaN, which must not reach the painter's
    // matrix.
    if (!std::isfinite(sx) || !std::isfinite(sy))
        return QTransform();
    return QTransform::fromScale(sx, sy);
}

JobAffineRotate::JobAffineRotate(JobPtr job) : AbJobAffine(std::move(job)) {}

QTransform JobAffineRotate::createAffine(const gui::StrategicCanvas &) const
{
    const editor::EditJobStructure *job = i_strctEditJob.get();
    QTransform t;
    if (!hasImage(job))
        return t;
    const int r = rotation(job, i_iAddRotate.value_or(0));
    const DimDouble image = imageSizeOr(i_dimTransformSizeDot, job);
    // Qt applies the later call to the points first, so the image is turned about its origin and
    // then shifted back. With r = 90 and a width of 200, the corner (200, 0) turns to (0, -200)
    // and the shift by 200 brings it to (0, 0). Angles other than these three leave the image as
    // it is.
    switch (r) {
    case 90:
        t.translate(0.0, image.getWidth());
        break;
    case 180:
        t.translate(image.getWidth(), image.getHeight());
        break;
    case 270:
        t.translate(image.getHeight(), 0.0);
        break;
    default:
        return t;
    }
    t.rotate(-r);
    return t;
}

JobAffineMirror::JobAffineMirror(JobPtr job) : AbJobAffine(std::move(job)) {}

QTransform JobAffineMirror::createAffine(const gui::StrategicCanvas &) const
{
    const editor::EditJobStructure *job = i_strctEditJob.get();
    QTransform t;
    if (!hasImage(job) || !job->getEditParam() || !job->getEditParam()->queryMirror())
        return t;
    const DimDouble image = imageSizeOr(i_dimTransformSizeDot, job);
    // The flip is applied before the shift, so x becomes width - x: in an image 200 wide, 50 goes
    // to 150.
    t.translate(image.getWidth(), 0.0);
    t.scale(-1.0, 1.0);
    return t;
}

} // namespace kelp::layout
