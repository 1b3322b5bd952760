// A selection frame of a layout preview: a dashed blue frame round the job (or its first unit,
// or a tile) drawn by exclusive-or against the viewer's background, so it shows over dark and
// light images alike. A viewer painter painted after the job painters; shared; GUI thread.
#pragma once

#include "gui/AbStrategicViewerPainter.h"

#include <QtCore/QPoint>
#include <QtCore/QRectF>
#include <QtGui/QColor>

#include <memory>
#include <optional>

namespace kelp::layout {

class AbJobPainter;
class JobPainterTile;

class AbSelectionPainter : public gui::AbStrategicViewerPainter {
public:
    static QColor drawColorSelection() { return QColor(0, 0, 255); }

    void paint(const gui::StrategicCanvas &viewer, QPainter &graphics) override;
    virtual void setEnabled(bool enabled) { i_bEnabled = enabled; }
    // Toggles.
    virtual void setEnabled() { i_bEnabled = !i_bEnabled; }
    virtual void clear() { i_bEnabled = false; }
    virtual bool _getEnabled() const { return i_bEnabled; }
    const std::shared_ptr<AbJobPainter> &getJobPainter() const { return i_painterJob; }

    // A dashed frame by exclusive-or against the viewer's background.
    static void drawXorFrame(const gui::StrategicCanvas &viewer, QPainter &graphics,
                             const QRectF &rect, const QColor &color);

protected:
    explicit AbSelectionPainter(std::shared_ptr<AbJobPainter> painter);
    virtual QRectF _getFrame(const gui::StrategicCanvas &viewer) = 0;

    std::shared_ptr<AbJobPainter> i_painterJob;
    bool i_bEnabled = false;
};

// The frame of a plain job.
class JobSelectionPainter final : public AbSelectionPainter {
public:
    explicit JobSelectionPainter(std::shared_ptr<AbJobPainter> painter);

protected:
    QRectF _getFrame(const gui::StrategicCanvas &viewer) override;
};

// The frames of copies, pages and panels: the first unit, or the whole job when the
// whole-selection state is set.
class AbUnitSelectionPainter : public AbSelectionPainter {
public:
    void setSelectionState(bool whole) { i_bSelectionState = whole; }
    bool getSelectionState() const { return i_bSelectionState; }

protected:
    using AbSelectionPainter::AbSelectionPainter;
    QRectF _getFrame(const gui::StrategicCanvas &viewer) override;

    bool i_bSelectionState = false;
};

class DuplicateSelectionPainter final : public AbUnitSelectionPainter {
public:
    explicit DuplicateSelectionPainter(std::shared_ptr<AbJobPainter> painter)
        : AbUnitSelectionPainter(std::move(painter))
    {
    }
};

class PagesSelectionPainter final : public AbUnitSelectionPainter {
public:
    explicit PagesSelectionPainter(std::shared_ptr<AbJobPainter> painter)
        : AbUnitSelectionPainter(std::move(painter))
    {
    }
};

class PanelSelectionPainter final : public AbUnitSelectionPainter {
public:
    explicit PanelSelectionPainter(std::shared_ptr<AbJobPainter> painter)
        : AbUnitSelectionPainter(std::move(painter))
    {
    }
};

// The frame of the selected tile of a tiled job (all print tiles when none is selected).
class TileSelectionPainter final : public AbSelectionPainter {
public:
    explicit TileSelectionPainter(std::shared_ptr<AbJobPainter> painter);
    void setSelectionTileNumber(const std::optional<QPoint> &tile) { i_ptTile = tile; }
    std::optional<QPoint> getSelectionTileNumber() const { return i_ptTile; }

protected:
    QRectF _getFrame(const gui::StrategicCanvas &viewer) override;

private:
    std::optional<QPoint> i_ptTile;
};

} // namespace kelp::layout
