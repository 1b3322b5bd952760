// The move frame of a job while the operator drags it in a layout preview: an overlay figure of
// the viewer, a dashed gray frame round the job's current rectangle drawn by exclusive-or
// against the viewer's background. Each drag step moves the figure and repaints only the
// overlay layer, so exactly one frame shows; clearDrawRect takes it away. Shared by the painter
// map and the viewer's overlay list; GUI thread.
#pragma once

#include "gui/AbStrategicViewerPainter.h"

#include <QtCore/QPoint>
#include <QtCore/QPointer>
#include <QtCore/QRectF>
#include <QtGui/QColor>

#include <memory>
#include <optional>

namespace kelp::gui {
class StrategicViewer;
}

namespace kelp::layout {

class AbJobPainter;

class AbMotionPainter : public gui::AbStrategicViewerPainter,
                        public std::enable_shared_from_this<AbMotionPainter> {
public:
    static QColor drawColorMove() { return QColor(128, 128, 128); }
    static QColor drawColorSize() { return QColor(0, 255, 0); }

    ~AbMotionPainter() override;

    void paint(const gui::StrategicCanvas &viewer, QPainter &graphics) override;
    void setViewer(gui::StrategicViewer *viewer);
    // The green frame of a resize; the preview does not resize jobs by dragging.
    virtual void drawScaleFrame();
    // Shows the frame round the job's current rectangle, replacing the one shown before.
    virtual void drawMoveFrame();
    // As drawMoveFrame, but the frame shows at the caller's next overlay repaint (one pass for
    // the frames of all jobs dragged together).
    void markMoveFrame();
    // Forgets the frames; the next repaint shows none.
    virtual void clearDrawRect();
    // The frame last shown (drawing-image dots); none when no frame shows.
    std::optional<QRectF> getMoveFrame() const { return i_rctMoveFrame; }
    const std::shared_ptr<AbJobPainter> &getJobPainter() const { return i_painterJob; }

protected:
    explicit AbMotionPainter(std::shared_ptr<AbJobPainter> painter);
    // The job's current whole rectangle.
    virtual QRectF _getFrame(const gui::StrategicCanvas &viewer) = 0;
    void _show();
    void _addToOverlay();

    std::shared_ptr<AbJobPainter> i_painterJob;
    QPointer<gui::StrategicViewer> i_oViewer;
    std::optional<QRectF> i_rctMoveFrame;
    std::optional<QRectF> i_rctScaleFrame;
    bool i_bMoving = false;
    bool i_bScaling = false;
};

class JobMotionPainter final : public AbMotionPainter {
public:
    explicit JobMotionPainter(std::shared_ptr<AbJobPainter> painter)
        : AbMotionPainter(std::move(painter))
    {
    }

protected:
    QRectF _getFrame(const gui::StrategicCanvas &viewer) override;
};

// Copies, pages and panels move as a whole.
class AbUnitMotionPainter : public AbMotionPainter {
protected:
    using AbMotionPainter::AbMotionPainter;
    QRectF _getFrame(const gui::StrategicCanvas &viewer) override;
};

class DuplicateMotionPainter final : public AbUnitMotionPainter {
public:
    explicit DuplicateMotionPainter(std::shared_ptr<AbJobPainter> painter)
        : AbUnitMotionPainter(std::move(painter))
    {
    }
};

class PagesMotionPainter final : public AbUnitMotionPainter {
public:
    explicit PagesMotionPainter(std::shared_ptr<AbJobPainter> painter)
        : AbUnitMotionPainter(std::move(painter))
    {
    }
};

class PanelMotionPainter final : public AbUnitMotionPainter {
public:
    explicit PanelMotionPainter(std::shared_ptr<AbJobPainter> painter)
        : AbUnitMotionPainter(std::move(painter))
    {
    }
};

// One tile moves; tiles are not resized in a layout.
class TileMotionPainter final : public AbMotionPainter {
public:
    explicit TileMotionPainter(std::shared_ptr<AbJobPainter> painter)
        : AbMotionPainter(std::move(painter))
    {
    }
    // Sets the tile and forgets the last frame.
    void setSelectionTileNumber(const std::optional<QPoint> &tile);
    void drawScaleFrame() override {}

protected:
    QRectF _getFrame(const gui::StrategicCanvas &viewer) override;

private:
    std::optional<QPoint> i_ptTile;
};

} // namespace kelp::layout
