// The tile indicators: strips beside the tile preview's rulers with red triangles at the work
// area's edges, purple triangles at the lines between columns (horizontal strip) or rows
// (vertical strip) and, when values are shown, each column's width or row's height. The selected
// (moving) line shows as an outlined triangle and a framed value in work mode. With values shown
// the strip is cleared and drawn whole in paint mode; without, only the triangles from the draw
// start on are drawn by exclusive-or against the strip's background. Read the job's tile
// settings at paint time. Overlay figures of their strips; GUI thread.
#pragma once

#include "gui/AbStrategicViewerPainter.h"

#include <QtCore/QString>
#include <QtGui/QColor>
#include <QtGui/QFont>

#include <memory>

namespace kelp::editor {
class EditJobStructure;
}

namespace kelp::layout {

struct TileGridValues;

class AbPainterTileIndicator : public gui::AbStrategicViewerPainter {
public:
    using JobPtr = std::shared_ptr<editor::EditJobStructure>;

    static QColor COLOR_IND_WORK() { return QColor(Qt::red); }
    static QColor COLOR_IND_DIV() { return QColor(191, 127, 191); }
    static QColor COLOR_IND_FONT() { return QColor(Qt::blue); }
    static constexpr const char *FONT_IND_NAME = "Courier";
    static constexpr int FONT_IND_POINT = 10;
    static constexpr int MODE_OPERATE_WORK = 0;
    static constexpr int MODE_OPERATE_SELECT = 1;
    static constexpr int WIDTH_INDICATOR = 15;

    void paint(const gui::StrategicCanvas &viewer, QPainter &graphics) override;
    virtual void setOperateMode(int mode) { i_iOperateMode = mode; }
    virtual void setMovingLine(int index) { i_iMovingLine = index; }
    virtual void setDrawStart(int index) { i_iDrawStart = index; }
    virtual void setDivValDrawing(bool drawing) { i_bDivValDrawing = drawing; }
    virtual void setDispDecimal(int decimals) { i_iDispDecimal = decimals; }

    int getOperateMode() const { return i_iOperateMode; }
    int getMovingLine() const { return i_iMovingLine; }
    int getDrawStart() const { return i_iDrawStart; }
    bool isDivValDrawing() const { return i_bDivValDrawing; }
    int getDispDecimal() const { return i_iDispDecimal; }

protected:
    explicit AbPainterTileIndicator(JobPtr job) : i_strctEditJob(std::move(job)) {}

    // Sets the value font on graphics and keeps its metrics.
    virtual void _setFontInfo(QPainter &graphics);
    // The text of a width or height.
    virtual QString _getDivStr(double mm) const = 0;
    // Triangles and values of the strip from index start on.
    virtual void _paintStrip(const gui::StrategicCanvas &viewer, QPainter &graphics,
                             const TileGridValues &grid, int start) = 0;

    // A triangle of the given colour, tip at tip, base corners at a and b.
    void _drawTriangle(QPainter &graphics, const gui::StrategicCanvas &viewer, QPoint tip, QPoint a,
                       QPoint b, const QColor &color, bool filled) const;
    QColor _colorOf(const gui::StrategicCanvas &viewer, const QColor &color) const;
    bool _isMovingLine(int index) const
    {
        return i_iOperateMode == MODE_OPERATE_WORK && index == i_iMovingLine;
    }

    JobPtr i_strctEditJob;
    QFont i_fntInd;
    int i_iAscent = 0;
    int i_iBaseHeight = 0; // ascent plus descent
    int i_iOperateMode = MODE_OPERATE_WORK;
    int i_iMovingLine = 0;
    int i_iDrawStart = 0;
    int i_iDispDecimal = 0;
    bool i_bDivValDrawing = true;
    bool i_bXor = false; // the pass draws by exclusive-or
};

// The strip over the viewer: one mark per column boundary.
class AbPainterTileIndicatorH : public AbPainterTileIndicator {
protected:
    using AbPainterTileIndicator::AbPainterTileIndicator;
    void _paintStrip(const gui::StrategicCanvas &viewer, QPainter &graphics,
                     const TileGridValues &grid, int start) override;
};

// The strip beside the viewer: one mark per row boundary, values turned a quarter left.
class AbPainterTileIndicatorV : public AbPainterTileIndicator {
protected:
    using AbPainterTileIndicator::AbPainterTileIndicator;
    void _paintStrip(const gui::StrategicCanvas &viewer, QPainter &graphics,
                     const TileGridValues &grid, int start) override;
};

class PainterTileIndicatorHMm final : public AbPainterTileIndicatorH {
public:
    explicit PainterTileIndicatorHMm(JobPtr job) : AbPainterTileIndicatorH(std::move(job)) {}

protected:
    QString _getDivStr(double mm) const override;
};

class PainterTileIndicatorHInch final : public AbPainterTileIndicatorH {
public:
    explicit PainterTileIndicatorHInch(JobPtr job) : AbPainterTileIndicatorH(std::move(job)) {}

protected:
    QString _getDivStr(double mm) const override;
};

class PainterTileIndicatorVMm final : public AbPainterTileIndicatorV {
public:
    explicit PainterTileIndicatorVMm(JobPtr job) : AbPainterTileIndicatorV(std::move(job)) {}

protected:
    QString _getDivStr(double mm) const override;
};

class PainterTileIndicatorVInch final : public AbPainterTileIndicatorV {
public:
    explicit PainterTileIndicatorVInch(JobPtr job) : AbPainterTileIndicatorV(std::move(job)) {}

protected:
    QString _getDivStr(double mm) const override;
};

} // namespace kelp::layout
