#include "editor/ui/TrimmingPreviewPainter.h"

#include "editor/EditJobStructure.h"

#include "gui/StrategicCanvas.h"

#include <QtGui/QPainter>

namespace kelp::editor {

TrimmingPreviewPainter::TrimmingPreviewPainter(std::shared_ptr<EditJobStructure> job)
    : i_strctEditJob(std::move(job))
{
}

void TrimmingPreviewPainter::paint(const gui::StrategicCanvas &viewer, QPainter &g)
{
    const QRect page(0, 0, viewer.getWidth(), viewer.getHeight());
    g.save();
    g.fillRect(page, Qt::white);
    const QList<QImage> &images =
        i_strctEditJob ? i_strctEditJob->getJobImages() : QList<QImage>();
    if (!images.isEmpty() && !images.first().isNull()) {
        g.setRenderHint(QPainter::SmoothPixmapTransform);
        g.drawImage(page, images.first());
    }
    g.setPen(QColor(128, 128, 128));
    g.drawRect(page.adjusted(0, 0, -1, -1));
    g.restore();
}

} // namespace kelp::editor
