/*
 * Paints the page as a white ground, then the job's image if there is one, then a grey edge on
 * top.
 */
#include "editor/ui/TrimmingPreviewPainter.h"

#include "editor/EditJobStructure.h"

#include "gui/StrategicCanvas.h"

#include <QtGui/QPainter>

namespace kelp::editor {

TrimmingPreviewPainter::TrimmingPreviewPainter(std::shared_ptr<EditJobStructure> job)
    : i_strctEditJob(std::move(job))
{
}

void TrimmingPreviewPainter::paint(const gui::StrategicCanvas &viewer, QPainter &graphics)
{
    const QRect page(0, 0, viewer.getWidth(), viewer.getHeight());
    graphics.save();
    // Filled first so that transparent parts of the image show white.
    graphics.fillRect(page, Qt::white);
    const QImage image = i_strctEditJob ? i_strctEditJob->getJobImage(1) : QImage();
    if (!image.isNull()) {
        graphics.setRenderHint(QPainter::SmoothPixmapTransform);
        // The image is scaled to the page in both directions, without keeping its own proportions.
        graphics.drawImage(page, image);
    }
    graphics.setPen(QColor(128, 128, 128));
    graphics.drawRect(page.adjusted(0, 0, -1, -1));
    graphics.restore();
}

} // namespace kelp::editor
