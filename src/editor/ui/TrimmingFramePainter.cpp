/*
 * Shades the trimmed margins of the page and draws a dashed frame around the rest, converting the
 * job's millimetre trims to canvas dots on each paint.
 */
#include "editor/ui/TrimmingFramePainter.h"

#include "editor/EditJobStructure.h"

#include "gui/StrategicCanvas.h"

#include "jobmodel/XmlEdit.h"

#include "foundation/values/SizeCalc.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include <algorithm>
#include <cmath>

namespace kelp::editor {

TrimmingFramePainter::TrimmingFramePainter(std::shared_ptr<EditJobStructure> job)
    : i_strctEditJob(std::move(job))
{
}

void TrimmingFramePainter::paint(const gui::StrategicCanvas &viewer, QPainter &graphics)
{
    if (!i_strctEditJob || !i_strctEditJob->getEditParam())
        return;
    const jobmodel::XmlEdit &edit = *i_strctEditJob->getEditParam();
    const foundation::DimDouble dpi = viewer.getDpi();
    // A trim of one inch at 300 dpi becomes 300 dots. A NaN or infinite trim counts as 0, which
    // also keeps it out of the clamps below.
    const auto dotsX = [&](double mm) {
        return std::isfinite(mm) ? mm * dpi.getWidth() / foundation::SizeCalc::MM_PER_INCH : 0.0;
    };
    const auto dotsY = [&](double mm) {
        return std::isfinite(mm) ? mm * dpi.getHeight() / foundation::SizeCalc::MM_PER_INCH : 0.0;
    };
    const double width = viewer.getWidth(), height = viewer.getHeight();
    const double left = std::clamp(dotsX(edit.getOrgTrimLeft()), 0.0, width);
    // The lower bound is left, so the edges cannot cross: on a width of 1000 with trims of 700 and
    // 500, left is 700 and right is raised from 500 to 700, leaving an empty kept area.
    const double right = std::clamp(width - dotsX(edit.getOrgTrimRight()), left, width);
    const double top = std::clamp(dotsY(edit.getOrgTrimTop()), 0.0, height);
    const double bottom = std::clamp(height - dotsY(edit.getOrgTrimBottom()), top, height);
    const QRectF kept(QPointF(left, top), QPointF(right, bottom));
    graphics.save();
    QPainterPath cut;
    cut.addRect(QRectF(0, 0, width, height));
    QPainterPath inner;
    inner.addRect(kept);
    graphics.fillPath(cut.subtracted(inner), QColor(0, 0, 0, 96));
    graphics.setRenderHint(QPainter::Antialiasing, false);
    QPen pen(QColor(220, 0, 0));
    pen.setStyle(Qt::DashLine);
    graphics.setPen(pen);
    graphics.setBrush(Qt::NoBrush);
    // drawRect puts its right and bottom lines one dot beyond the rectangle's size, hence the
    // reduction by one.
    graphics.drawRect(kept.adjusted(0, 0, -1, -1));
    graphics.restore();
}

} // namespace kelp::editor
