// A drag in the colour tab's curve editor on a 16-bit preset with four inks selected: per frame
// the four curves are interpolated again and drawn as the drag overlay above the viewer's cached
// image (curve grid and every ink's curve). Beside it, the same four curves drawn as bare QPainter
// polylines into an image of the viewer's size, the least any redraw costs.
#include "color/AbInterpolationAlgorithm.h"
#include "color/ui/ColorCurvePainters.h"

#include "gui/StrategicCanvas.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using kelp::color::AbCurveViewerPainter;
using kelp::color::CurveBaseViewerPainter;
using kelp::color::CurveMotionPainter;
using kelp::color::InterpolationStraight;

constexpr int VIEWER = 262;
constexpr int INKS = 4;

// The points of ink k with the dragged middle point at y.
kelp::color::AbInterpolationAlgorithm::Controls controls(int ink, int y)
{
    kelp::color::AbInterpolationAlgorithm::Controls points;
    points.insert(0, QPoint(0, 0));
    points.insert(64 + ink, QPoint(64 + ink, 64 * 257));
    points.insert(128, QPoint(128, y));
    points.insert(192 - ink, QPoint(192 - ink, 200 * 257));
    points.insert(255, QPoint(255, 65535));
    return points;
}

void BM_CurveDragRedraw(benchmark::State &state)
{
    kelp::gui::StrategicCanvas canvas;
    canvas.setSize(QSize(VIEWER, VIEWER));
    canvas.setBackground(Qt::white);
    canvas.addPainter(std::make_shared<CurveBaseViewerPainter>(258, QPoint(1, 1)));
    auto motion = std::make_shared<CurveMotionPainter>(nullptr, QPoint(2, 2));
    motion->setOutputDotValue(257);
    canvas.addOverlayPainter(motion);
    QImage screen(VIEWER, VIEWER, QImage::Format_ARGB32_Premultiplied);
    {
        QPainter g(&screen);
        canvas.paint(g, QRect(0, 0, VIEWER, VIEWER));
    }
    const InterpolationStraight straight;
    int frame = 0;
    for (auto _ : state) {
        const int y = (frame++ % 256) * 257;
        for (int ink = 1; ink <= INKS; ++ink)
            motion->redrawCurve(ink, *straight.calcCurve(controls(ink, y), 255, 65535), QPoint(128, y));
        QPainter g(&screen);
        canvas.paintOverlay(g, QRect(0, 0, VIEWER, VIEWER));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_CurveDragRedraw);

void BM_BarePolylines(benchmark::State &state)
{
    const InterpolationStraight straight;
    QList<QList<QPoint>> lines;
    for (int ink = 1; ink <= INKS; ++ink)
        lines.append(AbCurveViewerPainter::curvePoints(
            *straight.calcCurve(controls(ink, 170 * 257), 255, 65535), QPoint(2, 2), 257));
    QImage screen(VIEWER, VIEWER, QImage::Format_ARGB32_Premultiplied);
    screen.fill(Qt::white);
    for (auto _ : state) {
        QPainter g(&screen);
        for (const QList<QPoint> &line : std::as_const(lines)) {
            QPen pen(Qt::black, 2, Qt::CustomDashLine);
            pen.setDashPattern({5, 5});
            g.setPen(pen);
            g.drawPolyline(line.constData(), int(line.size()));
        }
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_BarePolylines);

} // namespace
