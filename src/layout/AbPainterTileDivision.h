// The black lines between tile columns (scan) or tile rows (feed) on the tile preview, drawn by
// exclusive-or against the viewer's background from the draw start on; the outer edges belong to
// the work frame. Read the job's tile settings at paint time. Overlay figures of the tile
// preview's viewer; GUI thread.
#pragma once

#include "gui/AbStrategicViewerPainter.h"

#include <QtGui/QColor>

#include <memory>

namespace kelp::editor {
class EditJobStructure;
}

namespace kelp::layout {

class AbPainterTileDivision : public gui::AbStrategicViewerPainter {
public:
    using JobPtr = std::shared_ptr<editor::EditJobStructure>;

    static QColor COLOR_DIVISION() { return QColor(Qt::black); }

    // Lines before index are skipped.
    void setDrawStart(int index) { i_iDrawStart = index; }
    int getDrawStart() const { return i_iDrawStart; }

protected:
    explicit AbPainterTileDivision(JobPtr job) : i_strctEditJob(std::move(job)) {}

    JobPtr i_strctEditJob;
    int i_iDrawStart = 0;
};

// Vertical lines over the whole viewer height between tile columns.
class PainterTileDivisionScan final : public AbPainterTileDivision {
public:
    explicit PainterTileDivisionScan(JobPtr job) : AbPainterTileDivision(std::move(job)) {}
    void paint(const gui::StrategicCanvas &viewer, QPainter &graphics) override;
};

// Horizontal lines over the whole viewer width between tile rows.
class PainterTileDivisionFeed final : public AbPainterTileDivision {
public:
    explicit PainterTileDivisionFeed(JobPtr job) : AbPainterTileDivision(std::move(job)) {}
    void paint(const gui::StrategicCanvas &viewer, QPainter &graphics) override;
};

} // namespace kelp::layout
