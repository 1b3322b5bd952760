// The tile numbers of the tile preview in tile-selection mode: each cell of the tile grid shows
// its place in the print order (a fixed reading order, or its place in the clicked list) in a
// white box, when the cell is large enough for it. Reads the job's tile settings at paint time.
// A painter of the tile preview's viewer; GUI thread.
#pragma once

#include "gui/AbStrategicViewerPainter.h"

#include <QtCore/QList>
#include <QtCore/QPoint>
#include <QtCore/QString>

#include <memory>
#include <optional>

class QRect;

namespace kelp::editor {
class EditJobStructure;
}

namespace kelp::layout {

class PainterTileSelNo final : public gui::AbStrategicViewerPainter {
public:
    using JobPtr = std::shared_ptr<editor::EditJobStructure>;

    static constexpr const char *FONT_SEL_NAME = "Courier";
    static constexpr int FONT_SEL_POINT = 18;

    explicit PainterTileSelNo(JobPtr job);
    void paint(const gui::StrategicCanvas &viewer, QPainter &graphics) override;
    void setTileSelNoDrawing(bool drawing) { i_bDrawing = drawing; }
    bool isTileSelNoDrawing() const { return i_bDrawing; }

    // The 1-based number of cell (column, row) (0-based, from the work area's right-bottom
    // corner) in a grid of columns x rows for a print order; none for an unknown order, or for
    // order 4 when the tile is not in the printed list.
    static std::optional<int> tileNumber(int order, int column, int row, int columns, int rows,
                                         const QList<QPoint> &printTiles);

private:
    void _drawSelectionNo(QPainter &graphics, const QString &text, const QRect &cell) const;

    JobPtr i_strctEditJob;
    bool i_bDrawing = false;
};

} // namespace kelp::layout
