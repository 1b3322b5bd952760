// The two painters that fill a whole viewer with one job's page.
#include "layout/TileJobPainter.h"
#include "layout/TrimmingJobPainter.h"

#include "layout/JobAffineMirror.h"
#include "layout/JobAffineRotate.h"
#include "layout/JobAffineScale.h"
#include "layout/JobDrawer.h"
#include "layout/XorPaint.h"

#include "editor/EditJobStructure.h"

#include "jobmodel/XmlSpool.h"

#include "gui/StrategicCanvas.h"

#include <QtGui/QPainter>

namespace kelp::layout {

// print stays a plain pointer and must outlive the painter; the shared pointer keeps the job alive
// as long as the painter.
TrimmingJobPainter::TrimmingJobPainter(const jobmodel::XmlPrint *print,
                                       std::shared_ptr<editor::EditJobStructure> job)
    : i_prmPrint(print), i_strctEditJob(std::move(job))
{
}

void TrimmingJobPainter::paint(const gui::StrategicCanvas &viewer, QPainter &graphics)
{
    if (!i_strctEditJob)
        return;
    // Without spool info or a preview size this is QSize(), whose sides are -1, so the test below
    // skips the image, avoids dividing by zero and still lets the frame be drawn.
    const QSize preview = i_strctEditJob->getSpoolInfo()
        ? i_strctEditJob->getSpoolInfo()->getPreviewSize().value_or(QSize()) : QSize();
    XorPaint::setPaintMode(graphics);
    // Always the preview itself, never the negative: the operator trims the page as it is.
    int page = 1;
    if (i_strctEditJob->getPages() != 1) {
        const QList<int> printed = i_strctEditJob->getPrintPages(i_prmPrint);
        page = printed.isEmpty() ? 0 : printed.first();
    }
    const QImage &image = i_strctEditJob->getJobImage(page);
    if (!image.isNull() && preview.width() > 0 && preview.height() > 0) {
        graphics.save();
        // Each axis has its own factor, so the proportions are not kept: an 800 x 1000 preview in
        // a 400 x 300 viewer is scaled by 0.5 and 0.3.
        graphics.scale(static_cast<double>(viewer.getWidth()) / preview.width(),
                       static_cast<double>(viewer.getHeight()) / preview.height());
        graphics.drawImage(QPointF(0.0, 0.0), image);
        graphics.restore();
    }
    graphics.setPen(QPen(Qt::black, 1.0));
    graphics.setBrush(Qt::NoBrush);
    // A one-dot pen paints one column and row beyond the given size, so the -1 keeps the right and
    // bottom edges inside the viewer.
    graphics.drawRect(0, 0, viewer.getWidth() - 1, viewer.getHeight() - 1);
}

TileJobPainter::TileJobPainter(JobPtr job) : AbJobAffinePainter(std::move(job)) {}

void TileJobPainter::_execute(const gui::StrategicCanvas &viewer, QPainter &graphics)
{
    i_afnScale->setTransformSize(std::nullopt, std::nullopt);
    i_afnRotate->setTransformSize(std::nullopt);
    i_afnMirror->setTransformSize(std::nullopt);
    graphics.setTransform(_createGeneralAffine(viewer));
    i_drawerJob->drawJob(viewer, graphics, 1);
    // The frame is in viewer dots, so the job's transform has to go first.
    graphics.resetTransform();
    XorPaint::setPaintMode(graphics);
    graphics.setPen(QPen(Qt::black, 1.0));
    graphics.setBrush(Qt::NoBrush);
    graphics.drawRect(0, 0, viewer.getWidth(), viewer.getHeight());
}

} // namespace kelp::layout
