// The painters of the colour tab's small curve canvases: the ruled background, a curve with its
// control points (solid, or dotted for the previous curve), a density preview, the two limit
// curves of an ink, the density wedge, the focus frame and the drag feedback. A curve of L
// values is drawn with entry i at (offset.x + i, offset.y + L - value / divisor). GUI thread.
#pragma once

#include "color/ColorEditInterfaces.h"

#include "gui/AbStrategicViewerPainter.h"

#include <QtCore/QPoint>
#include <QtGui/QColor>

#include <functional>
#include <map>
#include <mutex>

class QPainter;

namespace kelp::gui {
class StrategicViewer;
}

namespace kelp::color {

class DensityComponent;

// The raised square and its three grid lines each way.
class CurveBaseViewerPainter final : public gui::AbStrategicViewerPainter {
public:
    static constexpr QColor BASE_COLOR{192, 192, 192};
    static constexpr QColor LINE_COLOR{64, 64, 64};

    CurveBaseViewerPainter(int size, const QPoint &offset);
    void paint(const gui::StrategicCanvas &viewer, QPainter &graphics) override;
    void setCanvasSize(int size) { i_sizeCanvas = size; }
    int getCanvasSize() const { return i_sizeCanvas; }

private:
    int i_sizeCanvas;
    QPoint i_ptOffset;
};

class AbCurveViewerPainter : public gui::AbStrategicViewerPainter {
public:
    // Side of a control-point mark.
    static constexpr int DOT_CTRL = 6;

    void paint(const gui::StrategicCanvas &viewer, QPainter &graphics) override;
    virtual void setOutputDotValue(int divisor);
    virtual std::optional<CurveControls> getControls() const = 0;
    int getOutputDotValue() const { return i_valOutputDot; }

    // The polyline of a curve under the drawing rule.
    static QList<QPoint> curvePoints(const CurveData &curve, const QPoint &offset, int divisor);

protected:
    AbCurveViewerPainter(const QColor &color, bool dotted, const QPoint &offset);
    virtual std::optional<CurveData> _getCurve() const = 0;
    virtual std::optional<QPoint> _getActiveControl() const = 0;
    virtual void _drawLine(QPainter &graphics);
    virtual void _drawDotLine(QPainter &graphics);

    int i_valOutputDot = 1;
    QColor i_colLine;
    QPoint i_ptOffset;
    bool i_bDotLine;
};

// One ink's curve of a curve editor.
class ColorAdjustCurvePainter final : public AbCurveViewerPainter {
public:
    ColorAdjustCurvePainter(const IfColorCurveData *source, int ink, const QColor &color,
                            bool dotted, const QPoint &offset);
    std::optional<CurveControls> getControls() const override;
    int getInk() const { return i_cdInk; }

protected:
    std::optional<CurveData> _getCurve() const override;
    std::optional<QPoint> _getActiveControl() const override;

private:
    int i_cdInk;
    const IfColorCurveData *i_mdtCurve;
};

// A density or contrast preview: background, then the component's curve.
class DensityCurvePainter final : public AbCurveViewerPainter {
public:
    static constexpr QColor BACK_COLOR{236, 236, 236};

    DensityCurvePainter(const IfPreviewCurve *component, const QColor &color);
    void paint(const gui::StrategicCanvas &viewer, QPainter &graphics) override;
    std::optional<CurveControls> getControls() const override { return std::nullopt; }

protected:
    std::optional<CurveData> _getCurve() const override;
    std::optional<QPoint> _getActiveControl() const override { return std::nullopt; }

private:
    const IfPreviewCurve *i_mdtComp;
};

// The primary (solid) and tertiary (dashed, scaled by the primary percent) limit curves.
class ColorMultiCurvePainter final : public gui::AbStrategicViewerPainter {
public:
    ColorMultiCurvePainter(const IfMultiCurveData *panel, int ink, const QColor &color,
                           const QPoint &offset);
    void paint(const gui::StrategicCanvas &viewer, QPainter &graphics) override;
    void setOutputDotValue(int divisor) { i_valOutputDot = divisor; }

private:
    const IfMultiCurveData *i_mdtPanel;
    int i_cdInk;
    int i_valOutputDot = 1;
    QColor i_colLine;
    QPoint i_ptOffset;
};

// The density wedge: a ramp filled up to the component's value.
class DensityViewerPainter final : public gui::AbStrategicViewerPainter {
public:
    static constexpr int VAL_MIN = 0;
    static constexpr int VAL_MID = 50;
    static constexpr int VAL_MAX = 100;
    static constexpr int OFFSET = 2;
    static constexpr int VAL_OFFSET = 3;
    static constexpr QColor BACK_COLOR{236, 236, 236};
    static constexpr QColor RAMP_FILL{216, 216, 216};
    static constexpr QColor RAMP_LINE{96, 96, 96};

    // density: the value source (-50 .. 50).
    DensityViewerPainter(std::function<int()> density, const QColor &color);
    void paint(const gui::StrategicCanvas &viewer, QPainter &graphics) override;

private:
    std::function<int()> i_cmpDensity;
    QColor i_colLine;
};

// The focus frame of a curve canvas.
class FramePainter final : public gui::AbStrategicViewerPainter {
public:
    static constexpr QColor FRAME_COLOR{0, 0, 255};

    explicit FramePainter(int size) : i_sizeCanvas(size) {}
    void paint(const gui::StrategicCanvas &viewer, QPainter &graphics) override;
    void frameON() { i_bDraw = true; }
    void frameOFF() { i_bDraw = false; }
    bool isOn() const { return i_bDraw; }
    void setCanvasSize(int size) { i_sizeCanvas = size; }

private:
    int i_sizeCanvas;
    bool i_bDraw = false;
};

// The drag feedback: the curves being dragged, drawn dashed in their ink colours on the
// viewer's overlay layer above the cached image, so a drag repaints no other painter.
class CurveMotionPainter final : public gui::AbStrategicViewerPainter {
public:
    CurveMotionPainter(gui::StrategicViewer *viewer, const QPoint &offset);
    void paint(const gui::StrategicCanvas &viewer, QPainter &graphics) override;

    void setPreCurve(int ink, const CurveData &curve, const std::optional<QPoint> &activeCtrl);
    // Shows the new curve of the ink (replacing what was shown for it) at once.
    void redrawCurve(int ink, const CurveData &curve, const std::optional<QPoint> &activeCtrl);
    void clearPreCurve();
    void setOutputDotValue(int divisor) { i_valOutputDot = divisor; }
    bool hasCurves() const;

private:
    struct Shown {
        CurveData curve;
        std::optional<QPoint> active;
    };
    mutable std::recursive_mutex i_oLock;
    int i_valOutputDot = 1;
    std::map<int, Shown> i_preCrv_m;
    gui::StrategicViewer *i_oViewer;
    QPoint i_ptOffset;
};

} // namespace kelp::color
